// The VST build's editor object: the editor wrapper family's top layer with
// this build's road into the effect. Edits in the editor reach the host and
// the effect through setParameterFromGUI; a zoom asks the editor wrapper, as
// the view's plug-in frame, for a window of the new size (the host's, or the
// host's window resized by the editor itself), and fits the editor's own
// window to it; a size no window takes leaves the zoom as it was. No
// parameter mouse-down is reported: the host hears of a knob only through
// its values.
//
// Made by the editor wrapper with one reference, which the wrapper releases
// at close; the release of the last reference deletes it. Main thread only.
#pragma once

#include "KLVVST24EditorLink.h"
#include "KLVVSTGUIEditorWrapperV4_PresetBar.h"

class KLVVST24MasterController;

class KLVViewWrapper final : public Veltrane::KLVVSTGUIEditorWrapperV4_PresetBar, public KLVVST24EditorView {
public:
    // The view shows the preset bank of master's instance.
    explicit KLVViewWrapper(KLVVST24MasterController* master);

    // The product editor's parameters 0..7 and the preset bar's group
    // messages 58 and 59.
    void setParameterFromGUI(int32_t index, double value) override;
    // Inside a zoom: the zoomed window size for the frame, the size limits
    // and the host. Any other call: a new unzoomed size of the product
    // editor, laid out at the zoom in force, then the same.
    void resizeEditor(int32_t width, int32_t height) override;
    // The editor road's values, as the layer below routes them.
    void parameterChanged(int32_t index, double value) override;
    // The host's window that holds the editor to this size, for a host that
    // does not size it itself; false when it cannot have it (no window, or
    // the window system kept its size).
    bool resizeParentWindow(int32_t width, int32_t height);

protected:
    ~KLVViewWrapper() override = default;

private:
    // A window of the size is asked for; when there is one, the frame, the
    // size limits and the view's rectangle take it. False when there is none.
    bool fitWindow(int32_t width, int32_t height);

    KLVVST24MasterController* master;  // not owned
};
