// The keyboard map of the X server through xkbcommon: key events become key
// symbols with the modifiers and the group the event carries, and the map is
// read again when the server changes it. The locale's compose table is kept
// here too, for the text fields.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>

struct xkb_compose_table;
struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace VSTGUI::X11 {

class Keyboard {
public:
    Keyboard() = default;
    ~Keyboard();
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // False when the server has no keyboard extension: keys then type nothing.
    bool setUp(xcb_connection_t* connection);
    // The keyboard extension's events, which the connection hands here.
    bool isKeyboardEvent(const xcb_generic_event_t& event) const;
    void handleEvent(const xcb_generic_event_t& event);

    // The symbol of a key event's key, with the modifiers and group of the
    // event's state word; 0 when there is none.
    uint32_t keysymFor(xcb_keycode_t keycode, uint16_t state);
    // A key that types `keysym` without modifiers; 0 when none does (for the
    // tools and tests that type through the server).
    xcb_keycode_t keycodeFor(uint32_t keysym) const;

    // The compose table of the user's locale (X11KeyComposer.h), read at the
    // first call and kept; null when the locale has none.
    xkb_compose_table* composeTable();
    // Counts the maps read: a sequence begun under one map is not finished
    // under the next, whose keys may mean other symbols.
    uint32_t getKeymapCount() const { return keymapCount; }

private:
    bool loadKeymap();

    xcb_connection_t* connection = nullptr;
    xkb_context* context = nullptr;
    xkb_keymap* keymap = nullptr;
    xkb_state* state = nullptr;
    xkb_compose_table* compose = nullptr;
    bool composeLoaded = false;
    uint32_t keymapCount = 0;
    int32_t deviceId = -1;
    uint8_t firstEvent = 0;
};

}  // namespace VSTGUI::X11
