// The editor's panels as the engine draws them, without the product editor:
// the panel images in their containers, filmstrip controls showing frames by
// their values and value texts drawn with the engine's text, on a headless
// frame or in a window. The render tool writes it to a PNG file; the
// benchmarks redraw it; the show tool puts it on an X display.
#pragma once

#include "CFrame.h"
#include "CKLVViewContainerWrapper.h"
#include "HeadlessPlatformFrame.h"

#include <memory>

class KLVBaseControl;

class PanelPreview {
public:
    // The panels' size at zoom 1.
    static constexpr int kWidth = 435;
    static constexpr int kHeight = 327;

    // value 0..1 sets every control; zoom scales the frame as the editor's
    // zoom does; the frame opens in `parent` with the platform `type`.
    PanelPreview(bool rearPanel, double value, double zoom, void* parent = nullptr,
                 VSTGUI::PlatformType type = VSTGUI::PlatformType::kHeadless);
    ~PanelPreview();
    PanelPreview(const PanelPreview&) = delete;
    PanelPreview& operator=(const PanelPreview&) = delete;

    // Redraws what is marked; everything is marked at first.
    void idle() { frame->idle(); }
    void markAll() { frame->setDirty(true); }
    // A knob of the front panel (index 0..6), null on the rear panel.
    KLVBaseControl* knob(int index) const;
    // False on a frame that is not headless.
    bool writePNG(const char* path) const;
    // False when the platform could not make the frame (no display, a bad parent).
    bool isOpen() const { return frame->isOpen(); }
    VSTGUI::CFrame* getFrame() const { return frame; }

private:
    VSTGUI::CFrame* frame;
    std::unique_ptr<Veltrane::CKLVViewContainerWrapper> panel;
    KLVBaseControl* knobs[7] = {};
};
