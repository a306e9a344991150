// Keys typed through the X server's XTEST extension, as a user's hand would,
// into whatever window has the keyboard: by symbol, with Shift where the
// keyboard's map has the symbol only on the shifted level.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <string>

// The key that types `keysym`, 0 when none does; `shifted` tells whether it
// needs Shift.
xcb_keycode_t keycodeOf(xcb_connection_t* connection, uint32_t keysym, bool* shifted = nullptr);

// Presses and releases the key (with Shift when it needs it); false when no
// key types it. Returns once the server has handled it.
bool typeKeysym(xcb_connection_t* connection, uint32_t keysym);
// Each character of `text` (printable ASCII, whose symbols are its codes).
bool typeText(xcb_connection_t* connection, const std::string& text);
// Control held around `keysym`: Control+A selects a whole entry.
bool typeWithControl(xcb_connection_t* connection, uint32_t keysym);
