/*
 * Translates X state words and button numbers into toolkit values without keeping state; only the
 * click counter remembers anything, namely the previous press.
 */
#include "X11PointerInput.h"

#include <xcb/xproto.h>

#include <cmath>

namespace VSTGUI::X11 {

PhysicalModifiers modifiersFromState(uint16_t state)
{
    PhysicalModifiers keys;
    keys.shift = state & XCB_MOD_MASK_SHIFT;
    keys.control = state & XCB_MOD_MASK_CONTROL;
    keys.alt = state & XCB_MOD_MASK_1;
    keys.super = state & XCB_MOD_MASK_4;
    return keys;
}

int32_t buttonStateFromState(uint16_t state)
{
    // X reports the state from just before a press or release, so the button that changed is not
    // yet reflected here.
    int32_t buttons = buttonStateModifiers(modifiersFromState(state));
    if (state & XCB_BUTTON_MASK_1)
        buttons |= kLButton;
    if (state & XCB_BUTTON_MASK_2)
        buttons |= kMButton;
    if (state & XCB_BUTTON_MASK_3)
        buttons |= kRButton;
    return buttons;
}

int32_t buttonFromDetail(uint8_t detail)
{
    switch (detail) {
    case 1:
        return kLButton;
    case 2:
        return kMButton;
    case 3:
        return kRButton;
    default:
        return 0;
    }
}

bool wheelFromDetail(uint8_t detail, CMouseWheelAxis& axis, float& distance)
{
    // On false, `axis` and `distance` stay unwritten.
    if (detail < 4 || detail > 7)
        return false;
    axis = detail <= 5 ? kMouseWheelAxisY : kMouseWheelAxisX;
    distance = (detail == 4 || detail == 6) ? 1.0f : -1.0f;
    return true;
}

bool ClickCounter::press(int32_t button, const CPoint& where, uint32_t time)
{
    // Unsigned subtraction survives the timestamp's wrap: 0xFFFFFF00 to 0x64 gives 356 ms, still
    // within 400. Each axis is checked alone, so 4 pixels both ways passes.
    const bool isDouble = button != 0 && button == lastButton && uint32_t(time - lastTime) <= kDoubleClickMilliseconds &&
                          std::abs(where.x - lastWhere.x) <= kDoubleClickDistance &&
                          std::abs(where.y - lastWhere.y) <= kDoubleClickDistance;
    // Storing 0 keeps a third quick press from matching.
    lastButton = isDouble ? 0 : button;
    lastWhere = where;
    lastTime = time;
    return isDouble;
}

}  // namespace VSTGUI::X11
