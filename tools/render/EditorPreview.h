// The whole editor as a user sees it: the product editor and the preset bar
// in the editor object's top layer, on a bank of its own, opened on a
// headless frame (or in a window) with the values an instance hands it,
// showing the front panel or the rear one (shown by a click on the title
// bar, as a user shows it), and a drop-down panel of the bar if asked (shown
// by a click on its button), at a zoom. The render tool writes it to a PNG
// file; the benchmarks redraw it.
#pragma once

#include "CFrame.h"
#include "CGeometry.h"
#include "KLVParameterTable.h"

#include <cstdint>

class KLVBaseControl;

class EditorPreview {
public:
    enum class BarPanel { none, zoom, manage, memo, help };
    struct Settings {
        double values[kNumParameters] = {};  // 0..1 each
        int preset = 0;  // the bank's current preset, 0..16
        bool rearPanel = false;
        BarPanel barPanel = BarPanel::none;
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
