// The whole editor as a user sees it: the product editor in an editor object
// of the wrapper's layers, opened on a headless frame (or in a window) with
// the values an instance hands it, showing the front panel or the rear one
// (shown by a click on the title bar, as a user shows it), at a zoom. The
// render tool writes it to a PNG file; the benchmarks redraw it.
#pragma once

#include "CFrame.h"
#include "CGeometry.h"
#include "KLVParameterTable.h"

#include <cstdint>

class KLVBaseControl;

class EditorPreview {
public:
    struct Settings {
        double values[kNumParameters] = {};  // 0..1 each
        bool rearPanel = false;
        double zoom = 1.0;  // of the whole frame, preset bar's strip included
    };
    // What a fresh instance shows: the first factory preset, the front panel.
    static Settings freshInstance();

    // The frame opens in `parent` with the platform `type`.
    explicit EditorPreview(const Settings& settings, void* parent = nullptr,
                           VSTGUI::PlatformType type = VSTGUI::PlatformType::kHeadless);
    ~EditorPreview();
    EditorPreview(const EditorPreview&) = delete;
    EditorPreview& operator=(const EditorPreview&) = delete;

    // False when no frame could be opened; nothing is drawn then.
    bool isOpen() const;
    // Redraws what is marked; everything is marked at first.
    void idle();
    void markAll();
    // A knob of the front panel (index 0..6), null without one.
    KLVBaseControl* knob(int index) const;
    // The frame in pixels, zoom included.
    int32_t width() const;
    int32_t height() const;
    // False on a frame that is not headless.
    bool writePNG(const char* path) const;
    VSTGUI::CFrame* getFrame() const;

private:
    class Editor;
    VSTGUI::CRect pixelSize() const;

    Editor* editor;  // counted: released, never deleted
};
