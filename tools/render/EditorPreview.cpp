#include "EditorPreview.h"

#include "HeadlessPlatformFrame.h"
#include "KLVAnimKnob.h"
#include "KLVKickButton.h"
#include "KLVPresetManager.h"
#include "KLVTessaruneEditor.h"
#include "KLVVSTGUIEditorWrapperV4_PresetBar.h"
#include "PresetBarControls.h"

#include <cmath>
#include <mutex>

// The layer that the adapters' editor classes derive from, with a bank of
// its own as an instance would give it.
class EditorPreview::Editor : public Veltrane::KLVVSTGUIEditorWrapperV4_PresetBar {
public:
    Editor() : KLVVSTGUIEditorWrapperV4_PresetBar(nullptr, nullptr) { setPresetManager(&bank); }

    // The instance stores an edit in its bank and the host echoes it back.
    void setParameterFromGUI(int32_t index, double value) override
    {
        if (index >= 0 && index < kNumParameters)
            bank.storeParameter(index, value);
        parameterChanged(index, value);
    }

    // The bank as the instance has it before its editor opens: the preset
    // current, the values set, and the zoom that the bar applies at open
    // (within the range of its controls).
    void prepareBank(const Settings& settings)
    {
        std::lock_guard lock(bank.bankLock());
        if (settings.preset >= 0 && settings.preset < kNumPresets) {
            bank.currentPreset = settings.preset;
            bank.compareBuffer = bank.storedBank[std::size_t(settings.preset)];
        }
        for (int index = 0; index < kNumParameters; ++index)
            bank.storeParameter(index, settings.values[index]);
        bank.zoomPercent = int32_t(std::lround(settings.zoom * 100));
    }

    KLVTessaruneEditor& product() const { return *static_cast<KLVTessaruneEditor*>(productEditor); }
    KLVPresetBarEditor& bar() { return *this; }
    // Null on a frame that is not headless.
    VSTGUI::HeadlessPlatformFrame* screen() const
    {
        return frame ? dynamic_cast<VSTGUI::HeadlessPlatformFrame*>(frame->getPlatformFrame()) : nullptr;
    }

    // A left click in the middle of a rectangle of the frame's unzoomed
    // coordinates, as the platform hands it to the frame: in its pixels.
    void click(const KLVRect& rect)
    {
        VSTGUI::CPoint at((rect.left + rect.right) / 2 * actualZoom, (rect.top + rect.bottom) / 2 * actualZoom);
        frame->platformOnMouseDown(at, VSTGUI::CButtonState(VSTGUI::kLButton));
        frame->platformOnMouseUp(at, VSTGUI::CButtonState(0));
    }

    // The bar's button of a drop-down panel; null for none.
    KLVBaseControl* buttonOf(BarPanel panel)
    {
        switch (panel) {
        case BarPanel::zoom: return zoomButton;
        case BarPanel::manage: return manageButton;
        case BarPanel::memo: return memoButton;
        case BarPanel::help: return helpButton;
        case BarPanel::none: break;
        }
        return nullptr;
    }

protected:
    ~Editor() override = default;

private:
    KLVPresetManager bank{nullptr};
};

EditorPreview::Settings EditorPreview::freshInstance()
{
    Settings settings;
    getFactoryPreset(0, 0, settings.values, nullptr);
    return settings;
}

EditorPreview::EditorPreview(const Settings& settings, void* parent, VSTGUI::PlatformType type) : editor(new Editor)
{
    editor->prepareBank(settings);
    if (!editor->open(parent, type))
        return;
    // A zoom beyond the bar's controls.
    if (editor->bar().zoom != settings.zoom)
        editor->bar().setZoom(settings.zoom);
    // What an instance hands its editor when it opens.
    for (int index = 0; index < kNumParameters; ++index)
        editor->parameterChanged(index, settings.values[index]);
    if (settings.rearPanel) {
        if (const KLVKickButton* titleBar = editor->product().rearPanelButton) {
            const KLVRect& r = titleBar->rect;
            const double strip = Veltrane::KLVVSTGUIEditorWrapperV2::kStripHeight;
            editor->click({r.left, r.top + strip, r.right, r.bottom + strip});
        }
    }
    if (const KLVBaseControl* button = editor->buttonOf(settings.barPanel))
        editor->click(button->rect);
}

EditorPreview::~EditorPreview()
{
    editor->close();
    editor->release();
}

bool EditorPreview::isOpen() const
{
    return editor->getFrame() != nullptr;
}

void EditorPreview::idle()
{
    if (isOpen())
        editor->getFrame()->idle();
}

void EditorPreview::markAll()
{
    if (isOpen())
        editor->getFrame()->setDirty(true);
}

KLVBaseControl* EditorPreview::knob(int index) const
{
    if (index < 0 || index >= KLVTessaruneEditor::kNumKnobs)
        return nullptr;
    return editor->product().knobs[index];
}

int32_t EditorPreview::width() const
{
    return int32_t(pixelSize().getWidth());
}

int32_t EditorPreview::height() const
{
    return int32_t(pixelSize().getHeight());
}

VSTGUI::CRect EditorPreview::pixelSize() const
{
    VSTGUI::CRect size;
    if (isOpen())
        editor->getFrame()->getPlatformFrame()->getSize(size);
    return size;
}

bool EditorPreview::writePNG(const char* path) const
{
    VSTGUI::HeadlessPlatformFrame* headless = editor->screen();
    return headless && headless->writePNG(path);
}

VSTGUI::CFrame* EditorPreview::getFrame() const
{
    return editor->getFrame();
}
