/*
 * Stands in for the host, the user and the screen, so that tests can drive the bar's editor
 * without a window. The test editor records what the bar sends and passes parameter values on to
 * the preset manager; menus, file dialogs and alerts go to callbacks that take scripted answers or
 * keep what was shown. Those callbacks stay set for the lifetime of the object that installs them.
 * A test runs SetUp, then openEditor before it touches the frame or the screen, and moves time on
 * with tick.
 */
#include "BarFixture.h"

#include "CControl.h"
#include "CKLVViewContainerWrapper.h"
#include "KLVGlobalOptions.h"
#include "KLVModuleInit.h"
#include "KLVParameterTable.h"
#include "TimerClock.h"

#include <algorithm>

TestBarEditor::TestBarEditor() : KLVVSTGUIEditorWrapperV4_PresetBar(nullptr, nullptr) {}

// Everything is recorded, the group messages too, but only indices from 0 to kNumParameters - 1
// reach the manager.
void TestBarEditor::setParameterFromGUI(int32_t index, double value)
{
    sent.emplace_back(index, value);
    // What the adapters' master controllers do with a value.
    if (presetManager && index >= 0 && index < kNumParameters)
        presetManager->storeParameter(index, value);
}

// Records the size asked for even when it is refused. The refusal applies only while inSetZoom is
// set, so other resizes go through.
void TestBarEditor::resizeEditor(int32_t width, int32_t height)
{
    windowSizes.emplace_back(width, height);
    if (inSetZoom && windowKeepsItsSize) {
        refuseZoom();
        return;
    }
    KLVVSTGUIEditorWrapperV4_PresetBar::resizeEditor(width, height);
}

// Needs an editor opened by openEditor: the cast is unchecked, and the frame has to exist.
VSTGUI::HeadlessPlatformFrame& TestBarEditor::screen() const
{
    return *static_cast<VSTGUI::HeadlessPlatformFrame*>(frame->getPlatformFrame());
}

ScriptedMenus::ScriptedMenus()
{
    VSTGUI::setPlatformMenuRunner([this](const VSTGUI::PlatformMenuRequest& request) {
        requests.push_back(request);
        if (answers.empty())
            return VSTGUI::kPlatformMenuDismissed;
        const int32_t answer = answers.front();
        answers.pop_front();
        return answer;
    });
}

ScriptedMenus::~ScriptedMenus()
{
    VSTGUI::setPlatformMenuRunner(nullptr);
}

ScriptedFileDialogs::ScriptedFileDialogs()
{
    VSTGUI::setFileSelectorRunner([this](const VSTGUI::FileSelectorRequest& request) {
        requests.push_back(request);
        // Written as an empty optional since the lambda's returns must all deduce the same type;
        // the bar takes it as a cancel.
        if (answers.empty())
            return std::optional<std::string>();
        const std::optional<std::string> answer = answers.front();
        answers.pop_front();
        return answer;
    });
}

ScriptedFileDialogs::~ScriptedFileDialogs()
{
    VSTGUI::setFileSelectorRunner({});
}

RecordedAlerts::RecordedAlerts()
{
    setAlertPresenter([this](const NSAlert& alert) { shown.push_back(alert); });
}

RecordedAlerts::~RecordedAlerts()
{
    setAlertPresenter(nullptr);
}

void initialiseModuleOnce()
{
    // A static is initialised once per process, on the first call. The scoped configuration home
    // is in place only while moduleInit runs.
    static const bool initialised = [] {
        ScopedConfigHome noOptions;
        moduleInit();
        return true;
    }();
    (void)initialised;
}

int brightness(const VSTGUI::CColor& colour)
{
    return std::max({colour.red, colour.green, colour.blue});
}

int lightest(const VSTGUI::HeadlessPlatformFrame& screen, const PixelArea& area)
{
    int most = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x)
            most = std::max(most, brightness(screen.getPixel(x, y)));
    }
    return most;
}

VSTGUI::CViewContainer* toolkitContainer(KLVViewContainer* container)
{
    return container ? static_cast<Veltrane::CKLVViewContainerWrapper*>(container)->getContainer() : nullptr;
}

// Keeps the order of the views and passes over those that are no controls; a null container gives
// an empty list.
std::vector<int32_t> tagsIn(KLVViewContainer* container)
{
    std::vector<int32_t> tags;
    if (VSTGUI::CViewContainer* view = toolkitContainer(container)) {
        for (uint32_t i = 0; i < view->getNbViews(); ++i) {
            if (auto* control = dynamic_cast<VSTGUI::CControl*>(view->getView(i)))
                tags.push_back(control->getTag());
        }
    }
    return tags;
}

void PresetBarTest::SetUp()
{
    gOptionHints = 1;
    gOptionZoomPercent = kDefaultZoomPercent;
    manager = std::make_unique<KLVPresetManager>(nullptr);
    view = new TestBarEditor;
    view->setPresetManager(manager.get());
}

void PresetBarTest::TearDown()
{
    // The editor was given a plain pointer to the manager, so it is let go first.
    view->release();
    manager.reset();
}

bool PresetBarTest::openEditor()
{
    return view->open(&parent, VSTGUI::PlatformType::kHeadless);
}

void PresetBarTest::tick(int count)
{
    VSTGUI::TimerClock::advance(uint64_t(Veltrane::KLVVSTGUIEditorWrapperV2::kIdleMilliseconds) * count);
}

bool PresetBarTest::inFrame(KLVViewContainer* container) const
{
    VSTGUI::CViewContainer* view = toolkitContainer(container);
    return view && this->view->getFrameObject() && view->getParentView() == this->view->getFrameObject();
}

KLVPreset& PresetBarTest::current()
{
    // Taking the bank folds in what the bar's recalls left waiting.
    std::lock_guard lock(manager->bankLock());
    return manager->workingBank[std::size_t(manager->currentPreset)];
}

std::vector<std::pair<int32_t, double>> PresetBarTest::takeSent()
{
    auto sent = std::move(view->sent);
    // A moved-from vector may hold anything, so it is emptied explicitly.
    view->sent.clear();
    return sent;
}

std::vector<std::pair<int32_t, double>> PresetBarTest::recallOf(const KLVPreset& preset) const
{
    // The order a recall must follow: the group is opened, each parameter comes by rising index,
    // and the group is closed.
    std::vector<std::pair<int32_t, double>> messages{{kParamIdBeginGroup, 1.0}};
    for (int i = 0; i < kNumParameters; ++i)
        messages.emplace_back(i, double(preset.values[i]));
    messages.emplace_back(kParamIdEndGroup, 1.0);
    return messages;
}
