// The VST build's editor object: the editor wrapper family's top layer with
// this build's road into the effect. Edits in the editor reach the host and
// the effect through setParameterFromGUI; a zoom fits the editor's own
// window and asks the host, through the editor wrapper as its plug-in frame,
// for a window of the new size. No parameter mouse-down is reported: the
// host hears of a knob only through its values.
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

protected:
    ~KLVViewWrapper() override = default;

private:
    // The frame and the size limits take the size; the host is asked for a
    // window of it, and the view's rectangle follows when the host agrees.
    void fitWindow(int32_t width, int32_t height);

    KLVVST24MasterController* master;  // not owned
};
