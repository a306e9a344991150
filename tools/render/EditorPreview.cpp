#include "EditorPreview.h"

#include "HeadlessPlatformFrame.h"
#include "KLVAnimKnob.h"
#include "KLVKickButton.h"
#include "KLVTessaruneEditor.h"
#include "KLVVSTGUIEditorWrapperV2.h"

#include <cmath>

namespace {

// The layer that the adapters' editor classes derive from. The preset bar's
// layer takes its place once it is there, and its own zoom replaces
// applyZoom below.
using PreviewEditorLayer = Veltrane::KLVVSTGUIEditorWrapperV2;

}  // namespace

class EditorPreview::Editor : public PreviewEditorLayer {
public:
    Editor() : PreviewEditorLayer(nullptr, nullptr) {}

    // A host echoes an edit back to the editor.
    void setParameterFromGUI(int32_t index, double value) override { parameterChanged(index, value); }

    KLVTessaruneEditor& product() const { return *static_cast<KLVTessaruneEditor*>(productEditor); }
    // Null on a frame that is not headless.
    VSTGUI::HeadlessPlatformFrame* screen() const
    {
        return frame ? dynamic_cast<VSTGUI::HeadlessPlatformFrame*>(frame->getPlatformFrame()) : nullptr;
    }

    // The whole frame scaled, as the preset bar's zoom scales it: the view
    // grows, the views keep their unzoomed coordinates.
    void applyZoom(double zoom)
    {
        frame->setSize(std::trunc(editorRect.getWidth() * zoom), std::trunc(editorRect.getHeight() * zoom));
        frame->setTransform(VSTGUI::CGraphicsTransform::scale(zoom, zoom));
        mouseScale = 1.0 / zoom;
    }

    // A left click at a point of the product editor, as the platform hands
    // it to the frame: in the frame's pixels.
    void click(const KLVPoint& where, double zoom)
    {
        VSTGUI::CPoint at(where.x * zoom, (where.y + kStripHeight) * zoom);
        frame->platformOnMouseDown(at, VSTGUI::CButtonState(VSTGUI::kLButton));
        frame->platformOnMouseUp(at, VSTGUI::CButtonState(0));
    }

protected:
    ~Editor() override = default;
};

EditorPreview::Settings EditorPreview::freshInstance()
{
    Settings settings;
    getFactoryPreset(0, 0, settings.values, nullptr);
    return settings;
}

EditorPreview::EditorPreview(const Settings& settings, void* parent, VSTGUI::PlatformType type) : editor(new Editor)
{
    if (!editor->open(parent, type))
        return;
    editor->applyZoom(settings.zoom);
    // What an instance hands its editor when it opens.
    for (int index = 0; index < kNumParameters; ++index)
        editor->parameterChanged(index, settings.values[index]);
    if (settings.rearPanel) {
        if (const KLVKickButton* titleBar = editor->product().rearPanelButton) {
            const KLVRect& r = titleBar->rect;
            editor->click({(r.left + r.right) / 2, (r.top + r.bottom) / 2}, settings.zoom);
        }
    }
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
