// A key as the toolkit passes it to views: the character typed (UTF-32, 0
// when the key types none), a virtual key for the keys that type nothing,
// and the modifier keys held.
#pragma once

#include <cstdint>

namespace VSTGUI {

enum VirtualKey : uint8_t {
    VKEY_NONE = 0,
    VKEY_BACK = 1,
    VKEY_TAB = 2,
    VKEY_CLEAR = 3,
    VKEY_RETURN = 4,
    VKEY_PAUSE = 5,
    VKEY_ESCAPE = 6,
    VKEY_SPACE = 7,
    VKEY_NEXT = 8,
    VKEY_END = 9,
    VKEY_HOME = 10,
    VKEY_LEFT = 11,
    VKEY_UP = 12,
    VKEY_RIGHT = 13,
    VKEY_DOWN = 14,
    VKEY_PAGEUP = 15,
    VKEY_PAGEDOWN = 16,
    VKEY_INSERT = 21,
    VKEY_DELETE = 22,
    VKEY_ENTER = 23,  // the keypad's Enter
};

// The modifier bits of a key, as the VST 2.4 ABI numbers them.
enum KeyModifier : uint8_t {
    MODIFIER_SHIFT = 1 << 0,
    MODIFIER_ALTERNATE = 1 << 1,  // Option on macOS, Alt here
    MODIFIER_COMMAND = 1 << 2,    // the primary modifier: Command on macOS, Control here
    MODIFIER_CONTROL = 1 << 3,    // the Control key on macOS, Super here
};

struct VstKeyCode {
    int32_t character = 0;
    uint8_t virt = VKEY_NONE;
    uint8_t modifier = 0;
};

}  // namespace VSTGUI
