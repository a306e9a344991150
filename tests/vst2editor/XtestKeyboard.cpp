/*
 * Types keysyms as faked XTEST key events. Each keysym is looked up anew in the server's keyboard
 * mapping, so a changed layout counts from the next key on, and Shift is held when the keysym
 * needs it. A keysym without a key yields false.
 */
#include "XtestKeyboard.h"

#include <xcb/xtest.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <cstdlib>

namespace {

// The reply itself is unused: the server answers requests in order, so once it arrives the faked
// events before it have been processed.
void sync(xcb_connection_t* connection)
{
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

void key(xcb_connection_t* connection, xcb_keycode_t code, bool down)
{
    xcb_test_fake_input(connection, down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                        0);
}

}  // namespace

xcb_keycode_t keycodeOf(xcb_connection_t* connection, uint32_t keysym, bool* shifted)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    auto* mapping = xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, uint8_t(count)), nullptr);
    xcb_keycode_t found = 0;
    if (mapping) {
        const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping);
        // The two levels of the first group: plain, then shifted.
        const int levels = mapping->keysyms_per_keycode < 2 ? mapping->keysyms_per_keycode : 2;
        // All keys are searched unshifted first, so Shift is used only when no plain key has the
        // keysym. `shifted` is written only on a hit.
        for (int level = 0; level < levels && !found; ++level) {
            for (int code = 0; code < count && !found; ++code) {
                if (keysyms[code * mapping->keysyms_per_keycode + level] == keysym) {
                    found = xcb_keycode_t(setup->min_keycode + code);
                    if (shifted)
                        *shifted = level == 1;
                }
            }
        }
        free(mapping);
    }
    return found;
}

bool typeKeysym(xcb_connection_t* connection, uint32_t keysym)
{
    bool shifted = false;
    const xcb_keycode_t code = keycodeOf(connection, keysym, &shifted);
    const xcb_keycode_t shift = shifted ? keycodeOf(connection, XKB_KEY_Shift_L) : 0;
    // Both codes are known before the first event, so a failure leaves no key pressed.
    if (!code || (shifted && !shift))
        return false;
    if (shifted)
        key(connection, shift, true);
    key(connection, code, true);
    key(connection, code, false);
    if (shifted)
        key(connection, shift, false);
    sync(connection);
    return true;
}

bool typeText(xcb_connection_t* connection, const std::string& text)
{
    for (char c : text) {
        // Each byte is taken as a Latin-1 keysym; the cast keeps 0xe9 from becoming 0xffffffe9.
        // Characters before a failing one stay typed.
        if (!typeKeysym(connection, uint32_t(static_cast<unsigned char>(c))))
            return false;
    }
    return true;
}

bool typeWithControl(xcb_connection_t* connection, uint32_t keysym)
{
    const xcb_keycode_t control = keycodeOf(connection, XKB_KEY_Control_L);
    if (!control)
        return false;
    key(connection, control, true);
    const bool typed = typeKeysym(connection, keysym);
    // Released even when the key was not found, or Control would stay held for later input.
    key(connection, control, false);
    sync(connection);
    return typed;
}
