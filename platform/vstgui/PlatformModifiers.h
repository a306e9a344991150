// The one place where the keys of this machine become the toolkit's modifier
// bits. The editor was drawn for a Mac keyboard: its primary modifier is
// Command, which is Control here; Option is Alt; the Mac's Control key is
// Super. A double click carries its own bit.
#pragma once

#include "CButtonState.h"
#include "VstKeyCode.h"

#include <cstdint>

namespace VSTGUI {

struct PhysicalModifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool super = false;
};

constexpr int32_t buttonStateModifiers(const PhysicalModifiers& keys)
{
    return (keys.shift ? kShift : 0) | (keys.control ? kControl : 0) | (keys.alt ? kAlt : 0) |
           (keys.super ? kApple : 0);
}

constexpr uint8_t keyCodeModifiers(const PhysicalModifiers& keys)
{
    return static_cast<uint8_t>((keys.shift ? MODIFIER_SHIFT : 0) | (keys.control ? MODIFIER_COMMAND : 0) |
                                (keys.alt ? MODIFIER_ALTERNATE : 0) | (keys.super ? MODIFIER_CONTROL : 0));
}

// The same keys in the other word: a key's modifiers as button-state bits.
constexpr int32_t buttonStateModifiers(uint8_t keyModifiers)
{
    return ((keyModifiers & MODIFIER_SHIFT) ? kShift : 0) | ((keyModifiers & MODIFIER_COMMAND) ? kControl : 0) |
           ((keyModifiers & MODIFIER_ALTERNATE) ? kAlt : 0) | ((keyModifiers & MODIFIER_CONTROL) ? kApple : 0);
}

}  // namespace VSTGUI
