// The top layer of the editor object, from which the adapters derive their
// editor classes. It joins the preset bar to the editor: the bar is a base,
// and this layer implements what the bar asks of the engine (the hints
// switch, the file dialogs through the toolkit's file selector, the alerts
// through the platform's, the zoom, containers of the frame itself) and fits
// the engine to the 19-pixel strip above the product editor: the bar's
// containers lie in the frame above the root container, and the pointer is
// told relative to the area below the strip.
//
// The zoom is a scale transform of the whole frame: the views keep their
// unzoomed coordinates, the frame and the host's window take the scaled
// size, and the pointer comes back through the inverse factor.
//
// It also does what both adapters' editors do alike: opening builds the bar
// on the new frame, a control's report goes to the bar and then to the
// product editor, a parameter change to the product editor and then to the
// bar, and each idle tick runs the bar's idle after the editor's own.
//
// Main thread only.
#pragma once

#include "KLVPresetBarEditor.h"
#include "KLVVSTGUIEditorWrapperV2.h"

namespace Veltrane {

// The engine and the bar both ask for containers by the same name and
// signature: the engine's go into the root container, the bar's into the
// frame. This class answers the bar's under a name of its own, so that the
// editor can implement both.
class KLVPresetBarContainerSource : public KLVPresetBarEditor {
public:
    KLVViewContainer* createViewContainer(const KLVRect& rect) final { return createFrameLevelContainer(rect); }

protected:
    using KLVPresetBarEditor::KLVPresetBarEditor;
    ~KLVPresetBarContainerSource() = default;

    virtual KLVViewContainer* createFrameLevelContainer(const KLVRect& rect) = 0;
};

class KLVVSTGUIEditorWrapperV4_PresetBar : public KLVVSTGUIEditorWrapperV2, public KLVPresetBarContainerSource {
public:
    // Made with one reference, as the layer below.
    KLVVSTGUIEditorWrapperV4_PresetBar(void* controller, Steinberg::ViewRect* size);

    // The preset bar's engine side.
    void setHintsEnabled(bool on) override;
    // Modal; false without a frame, on a cancel, or with outPath null.
    bool openFileDialog(const char* title, const char* initialPath, const char* filterName, const char* extension,
                        char* outPath) override;
    // The dialog offers no file-type filter: the bar gives the name its
    // extension itself.
    bool saveFileDialog(const char* title, const char* initialDir, const char* defaultName, const char* filterName,
                        const char* extension, char* outPath) override;
    // The platform's alert, modal.
    void showAlert(const char* message, const char* informative) override;
    // Scales the frame and asks for the window size through resizeEditor.
    // Without a frame, for a factor that is not finite or that scales the
    // editor below a pixel (or beyond any window), or when no window of the
    // size can be had, nothing changes.
    void setZoom(double factor) override;

    // Engine operations: a container of the bar goes into the frame, any
    // other into the root container.
    void addView(KLVViewContainer* container) override;
    void removeView(KLVViewContainer* container) override;
    // In unzoomed pixels with y from the bottom of the strip, negative over
    // the bar.
    void getMouseLocation(KLVPoint& out) override;
    // Inside setZoom: the zoomed window size for the view, the frame and
    // editorRect. Any other call: a new unzoomed size of the product editor,
    // scaled by the zoom in force.
    void resizeEditor(int32_t width, int32_t height) override;

    // The frame, then the preset bar on it with the editor's width.
    bool open(void* parent, const VSTGUI::PlatformType& type) override;
    // The layer below closes the frame; the bar forgets the views that went
    // with it, and the zoom returns to that of a new frame.
    void close() override;
    void valueChanged(VSTGUI::CControl* control) override;
    void idle() override;
    void parameterChanged(int32_t index, double value) override;
    void setPresetManager(KLVPresetManager* manager) override;
    // The factor the frame is zoomed by.
    double getZoom() override;

    // The engine's containers (in the root container) by their usual name;
    // the bar's come through the bar's own interface.
    using KLVVSTGUIEditorWrapperV1::createViewContainer;

protected:
    ~KLVVSTGUIEditorWrapperV4_PresetBar() override = default;

    KLVViewContainer* createFrameLevelContainer(const KLVRect& rect) override;

    // For the leaf's resizeEditor inside setZoom: no window of the zoomed
    // size can be had, and the zoom goes back to what it was.
    void refuseZoom() { zoomRefused = true; }

    // True only while setZoom has the window resized.
    bool inSetZoom = false;

private:
    bool runFileSelector(bool save, const char* title, const char* directory, const char* defaultName,
                         const char* filterName, const char* extension, char* outPath);
    void resetZoom();
    // The frame's transform and the pointer's scale for a zoom of `factor`.
    void scaleFrame(double factor);

    bool zoomRefused = false;
};

}  // namespace Veltrane
