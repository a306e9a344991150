// Mouse buttons and modifier keys as one word of bits, and the answers of the
// views' mouse handlers.
#pragma once

#include <cstdint>

namespace VSTGUI {

enum CButton : int32_t {
    kLButton = 1 << 1,
    kMButton = 1 << 2,
    kRButton = 1 << 3,
    kShift = 1 << 4,
    kControl = 1 << 5,  // the primary modifier: Command on macOS, Control here
    kAlt = 1 << 6,
    kApple = 1 << 7,    // the Control key on macOS
    kButton4 = 1 << 8,
    kButton5 = 1 << 9,
    kDoubleClick = 1 << 10,
};

inline constexpr int32_t kMouseButtonsMask = kLButton | kMButton | kRButton | kButton4 | kButton5;
inline constexpr int32_t kModifierKeysMask = kShift | kControl | kAlt | kApple;

class CButtonState {
public:
    constexpr CButtonState(int32_t state = 0) : state(state) {}

    constexpr int32_t getButtonState() const { return state; }
    constexpr int32_t getModifierState() const { return state & kModifierKeysMask; }
    constexpr bool isLeftButton() const { return state & kLButton; }
    constexpr bool isRightButton() const { return state & kRButton; }
    constexpr bool isDoubleClick() const { return state & kDoubleClick; }

    constexpr int32_t operator&(int32_t mask) const { return state & mask; }
    constexpr bool operator==(const CButtonState&) const = default;
    constexpr operator int32_t() const { return state; }

private:
    int32_t state;
};

enum CMouseEventResult {
    kMouseEventNotImplemented = 0,
    kMouseEventHandled = 1,
    kMouseEventNotHandled = 2,
    kMouseDownEventHandledButDontNeedMovedOrUpEvents = 3,
    kMouseMoveEventHandledButDontNeedMoreEvents = 4,
};

enum CMouseWheelAxis {
    kMouseWheelAxisX = 0,
    kMouseWheelAxisY = 1,
};

}  // namespace VSTGUI
