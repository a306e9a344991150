// Key symbols in the toolkit's terms. Keys that type nothing become virtual
// keys; the others type one printable character. Control characters never
// pass: a view or a text field sees either a printable character or none.
#pragma once

#include "PlatformModifiers.h"
#include "VstKeyCode.h"

#include <cstdint>

namespace VSTGUI::X11 {

// VKEY_NONE for keys that have no virtual key.
VirtualKey virtualKeyFor(uint32_t keysym);
// Shift, Control, Alt, Super and the other keys that only modify.
bool isModifierKey(uint32_t keysym);
// The key as views receive it: the space bar types a blank and is VKEY_SPACE
// too; other virtual keys type nothing; the character ignores Control, so
// Control-A arrives as 'a' with the primary modifier.
VstKeyCode keyCodeFor(uint32_t keysym, const PhysicalModifiers& modifiers);

}  // namespace VSTGUI::X11
