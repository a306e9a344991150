/*
 * Runs the editor tests on headless frames. SetUp installs a frame factory before it creates the
 * effect, so an open that passes a window id gets a frame the test can click. The mouse helpers
 * reach that frame through the open view, so they need a successful open first. Zoom is read and
 * written directly in the preset manager, under its bank lock.
 */
#include "EditorFixture.h"

#include "KLVModuleInit.h"
#include "KLVPresetManager.h"
#include "KLVVST24MasterController.h"

#include <mutex>

namespace {

// Read when a frame is made, so a change leaves an already open window alone. TearDown sets it
// back because it outlives the fixture.
bool hostWindowsKeepTheirSize = false;

VSTGUI::IPlatformFrame* headlessInHostWindows(VSTGUI::IPlatformFrameCallback* frame, const VSTGUI::CRect& size,
                                              void* parent, VSTGUI::PlatformType type)
{
    if (type != VSTGUI::PlatformType::kX11EmbedWindowID || !parent)
        return nullptr;
    auto* platform = new VSTGUI::HeadlessPlatformFrame(frame, size);
    platform->setParentResizable(!hostWindowsKeepTheirSize);
    return platform;
}

VSTGUI::CPoint middleOf(const KLVRect& rect, double top)
{
    return {(rect.left + rect.right) / 2, top + (rect.top + rect.bottom) / 2};
}

}  // namespace

void InProcessEditor::SetUpTestSuite()
{
    // As the deliverable's start-up does when it is loaded.
    static const bool initialised = [] {
        // This home lasts only for the moduleInit call; the fixture's own configHome serves the
        // instances. The static makes the whole step run once per process.
        ScopedConfigHome noOptions;
        moduleInit();
        return true;
    }();
    (void)initialised;
}

void InProcessEditor::SetUp()
{
    VSTGUI::IPlatformFrame::setFactory(headlessInHostWindows);
    AEffect* aeffect = host.create([&](audioMasterCallback callback) {
        // The host is handed only the AEffect, so the wrapper's address is caught here for the
        // tests; the fixture does not own it.
        effect = new KLVVST24EffectWrapper(callback);
        return effect->getAeffect();
    });
    instance = std::make_unique<PluginInstance>(aeffect);
}

void InProcessEditor::TearDown()
{
    // Cleared before the instance goes: a hook a test left behind may refer to that test's locals,
    // which no longer exist.
    host.duringCall = nullptr;
    instance.reset();
    VSTGUI::IPlatformFrame::setFactory(nullptr);
    hostWindowsKeepTheirSize = false;
}

void InProcessEditor::setHostWindowsKeepTheirSize(bool keep)
{
    hostWindowsKeepTheirSize = keep;
}

VSTGUI::HeadlessPlatformFrame& InProcessEditor::screen() const
{
    return *static_cast<VSTGUI::HeadlessPlatformFrame*>(view()->getFrame()->getPlatformFrame());
}

void InProcessEditor::click(const KLVRect& rect, bool inStrip)
{
    const VSTGUI::CPoint at = middleOf(rect, inStrip ? 0 : Veltrane::KLVVSTGUIEditorWrapperV2::kStripHeight);
    screen().mouseDown(at, VSTGUI::kLButton);
    screen().mouseUp(at, VSTGUI::kLButton);
}

void InProcessEditor::drag(const KLVRect& rect, double dx, double dy)
{
    const VSTGUI::CPoint from = middleOf(rect, Veltrane::KLVVSTGUIEditorWrapperV2::kStripHeight);
    const VSTGUI::CPoint to(from.x + dx, from.y + dy);
    screen().mouseDown(from, VSTGUI::kLButton);
    // A single move carries the whole distance. No zoom is applied to either point.
    screen().mouseMoved(to, VSTGUI::kLButton);
    screen().mouseUp(to, VSTGUI::kLButton);
}

void InProcessEditor::setZoomPercent(int32_t percent)
{
    KLVPresetManager* manager = effect->getMasterController()->getPresetManager();
    std::lock_guard lock(manager->bankLock());
    manager->zoomPercent = percent;
}

int32_t InProcessEditor::zoomPercent() const
{
    KLVPresetManager* manager = effect->getMasterController()->getPresetManager();
    std::lock_guard lock(manager->bankLock());
    return manager->zoomPercent;
}
