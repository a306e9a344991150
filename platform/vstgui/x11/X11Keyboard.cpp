/*
 * Turns key codes into key symbols with the keymap of the server's core keyboard, and back. setUp
 * has to run first: it loads the keymap and asks for notice of changes, upon which handleEvent
 * loads it again. Keymap and state are replaced as a pair, and the lookups give 0 while there is
 * none. The compose table is read apart from them, on first use.
 */
#include "X11Keyboard.h"

#include "X11KeyComposer.h"

// The extension's header names a field "explicit", a keyword of C++.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wkeyword-macro"
#endif
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdlib>

namespace VSTGUI::X11 {

Keyboard::~Keyboard()
{
    // The unref calls accept null, so a keyboard whose setUp failed halfway is released the same
    // way.
    xkb_compose_table_unref(compose);
    xkb_state_unref(state);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
}

bool Keyboard::setUp(xcb_connection_t* newConnection)
{
    connection = newConnection;
    if (!xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                     XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &firstEvent, nullptr))
        return false;
    deviceId = xkb_x11_get_core_keyboard_device_id(connection);
    context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (deviceId < 0 || !context || !loadKeymap())
        return false;

    // Held keys repeat as presses alone, not as release and press pairs.
    free(xcb_xkb_per_client_flags_reply(
        connection,
        xcb_xkb_per_client_flags(connection, uint16_t(deviceId), XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT,
                                 XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT, 0, 0, 0),
        nullptr));
    const uint16_t events = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY;
    const uint16_t mapParts = XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS | XCB_XKB_MAP_PART_MODIFIER_MAP |
                              XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS | XCB_XKB_MAP_PART_KEY_ACTIONS |
                              XCB_XKB_MAP_PART_VIRTUAL_MODS | XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
    xcb_xkb_select_events(connection, uint16_t(deviceId), events, 0, events, mapParts, mapParts, nullptr);
    return true;
}

bool Keyboard::loadKeymap()
{
    xkb_keymap* newKeymap = xkb_x11_keymap_new_from_device(context, connection, deviceId, XKB_KEYMAP_COMPILE_NO_FLAGS);
    xkb_state* newState = newKeymap ? xkb_x11_state_new_from_device(newKeymap, connection, deviceId) : nullptr;
    // The new pair is complete before the old one is dropped; on failure the old keymap stays in
    // use.
    if (!newState) {
        xkb_keymap_unref(newKeymap);
        return false;
    }
    xkb_state_unref(state);
    xkb_keymap_unref(keymap);
    keymap = newKeymap;
    state = newState;
    ++keymapCount;
    return true;
}

bool Keyboard::isKeyboardEvent(const xcb_generic_event_t& event) const
{
    // Type 0 marks an error, so a firstEvent of 0 must match nothing.
    return firstEvent != 0 && (event.response_type & 0x7f) == firstEvent;
}

void Keyboard::handleEvent(const xcb_generic_event_t& event)
{
    // The extension's events share one type; the second byte tells them apart.
    const uint8_t kind = reinterpret_cast<const uint8_t*>(&event)[1];
    if (kind == XCB_XKB_NEW_KEYBOARD_NOTIFY || kind == XCB_XKB_MAP_NOTIFY)
        loadKeymap();
}

// Bits 0 to 7 of `eventState` hold the modifiers, bits 13 and 14 the group; the mouse buttons
// between them are left out. 0x2001 gives modifier mask 1 (Shift) and group 1.
uint32_t Keyboard::keysymFor(xcb_keycode_t keycode, uint16_t eventState)
{
    if (!state)
        return 0;
    // The event carries the modifiers and group of its moment; taking them
    // from it keeps keys right however events and state updates interleave.
    xkb_state_update_mask(state, eventState & 0xff, 0, 0, 0, 0, (eventState >> 13) & 0x3);
    // Also 0 when the key has no symbol or several at once.
    return xkb_state_key_get_one_sym(state, keycode);
}

// Looks at the first group without Shift: on a Latin layout 'a' is found, while 'A' gives 0. The
// lowest key code wins when several keys carry the symbol.
xcb_keycode_t Keyboard::keycodeFor(uint32_t keysym) const
{
    if (!keymap)
        return 0;
    for (xkb_keycode_t key = xkb_keymap_min_keycode(keymap); key <= xkb_keymap_max_keycode(keymap); ++key) {
        const xkb_keysym_t* symbols = nullptr;
        const int count = xkb_keymap_key_get_syms_by_level(keymap, key, 0, 0, &symbols);
        for (int i = 0; i < count; ++i) {
            // Core key codes have 8 bits; 300 would be cut to 44.
            if (symbols[i] == keysym && key <= 255)
                return xcb_keycode_t(key);
        }
    }
    return 0;
}

xkb_compose_table* Keyboard::composeTable()
{
    // Reading a locale's table takes milliseconds: once, and only when a field asks.
    if (!composeLoaded) {
        // Set before loading, so that a missing table is not searched for again; setUp must have
        // made the context by then. The table stays the keyboard's, which drops it in its
        // destructor.
        composeLoaded = true;
        compose = loadComposeTable(context);
    }
    return compose;
}

}  // namespace VSTGUI::X11
