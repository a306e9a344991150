// The editor's panels as the engine draws them, without the product editor:
// the panel images in their containers, filmstrip controls showing frames by
// their values and value texts drawn with the engine's text, on a headless
// frame. The render tool writes it to a PNG file; the benchmarks redraw it.
#pragma once

#include "CFrame.h"
#include "CKLVViewContainerWrapper.h"
#include "HeadlessPlatformFrame.h"

#include <memory>

class KLVBaseControl;

class PanelPreview {
public:
    // value 0..1 sets every control; zoom scales the frame as the editor's zoom does.
    PanelPreview(bool rearPanel, double value, double zoom);
    ~PanelPreview();
    PanelPreview(const PanelPreview&) = delete;
    PanelPreview& operator=(const PanelPreview&) = delete;

    // Redraws what is marked; everything is marked at first.
    void idle() { frame->idle(); }
    void markAll() { frame->setDirty(true); }
    // A knob of the front panel (index 0..6), null on the rear panel.
    KLVBaseControl* knob(int index) const;
    bool writePNG(const char* path) const;

private:
    VSTGUI::CFrame* frame;
    std::unique_ptr<Veltrane::CKLVViewContainerWrapper> panel;
    KLVBaseControl* knobs[7] = {};
};
