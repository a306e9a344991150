// The preset bar's text buttons. A label button toggles its value between 0
// and 1 at each left press and reports it; starting at 0.5, its first press
// reports 0. The text lights under the mouse and while pressed.
#pragma once

#include "KLVCustomControl.h"

class KLVFont;

inline constexpr int32_t kLabelTextSize = 32;

class PresetBarLabelButton : public KLVCustomControl {
public:
    // The font is one of the shared fonts, which outlive every control, so
    // the button holds no reference to it.
    PresetBarLabelButton(const KLVRect& rect, int32_t tag, const char* text, KLVFont* font);

    void draw(KLVDrawContext* context) override;
    int32_t onMouseDown(KLVPoint& where, int32_t& buttons) override;
    int32_t onMouseUp(KLVPoint& where, int32_t& buttons) override;
    int32_t onMouseEntered(KLVPoint& where, int32_t& buttons) override;
    // Leaving lets go of a press.
    int32_t onMouseExited(KLVPoint& where, int32_t& buttons) override;

    // Keeps at most 31 characters; null is an empty text. Redrawing is the
    // caller's.
    void setText(const char* newText);

    char text[kLabelTextSize];
    bool pressed = false;
    bool hover = false;
    KLVFont* font;

protected:
    // Pressed, toggled and reported.
    void pressAndToggle();
};

// A button that answers double clicks only ("Reset All To Factory"): a single
// click does nothing.
class PresetBarDoubleKickLabelButton : public PresetBarLabelButton {
public:
    using PresetBarLabelButton::PresetBarLabelButton;

    int32_t onMouseDown(KLVPoint& where, int32_t& buttons) override;
};

// The hints switch: its text says whether its value turns the hints on.
class PresetBarHintControl : public PresetBarLabelButton {
public:
    using PresetBarLabelButton::PresetBarLabelButton;

    void draw(KLVDrawContext* context) override;
};

// 0 from 0.5 up, else 1.
inline double toggledValue(double value)
{
    return value >= 0.5 ? 0.0 : 1.0;
}
