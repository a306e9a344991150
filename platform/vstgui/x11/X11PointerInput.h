// The X server's pointer words in the toolkit's terms: its state word (held
// buttons and modifier keys), its button numbers (1 to 3 the buttons, 4 to 7
// the wheel) and the double click, which X leaves to its clients.
#pragma once

#include "CButtonState.h"
#include "CGeometry.h"
#include "PlatformModifiers.h"

#include <cstdint>

namespace VSTGUI::X11 {

// The core protocol's modifier bits. Mod1 is Alt and Mod4 is Super on every
// keymap X ships with.
PhysicalModifiers modifiersFromState(uint16_t state);
// Held buttons and modifier keys of a state word, as button-state bits.
int32_t buttonStateFromState(uint16_t state);
// kLButton, kMButton or kRButton for buttons 1 to 3; 0 for the rest.
int32_t buttonFromDetail(uint8_t detail);

// Buttons 4 and 5 turn the wheel up and down, 6 and 7 tilt it left and
// right; up and left count +1, down and right -1. False for other buttons.
bool wheelFromDetail(uint8_t detail, CMouseWheelAxis& axis, float& distance);

// A second press of the same button, soon and close to the first, is a
// double click; the press after a double click starts counting again.
class ClickCounter {
public:
    static constexpr uint32_t kDoubleClickMilliseconds = 400;
    static constexpr CCoord kDoubleClickDistance = 4;

    // True when this press completes a double click. `time` is the server's
    // timestamp in milliseconds, which wraps.
    bool press(int32_t button, const CPoint& where, uint32_t time);

private:
    int32_t lastButton = 0;
    CPoint lastWhere;
    uint32_t lastTime = 0;
};

}  // namespace VSTGUI::X11
