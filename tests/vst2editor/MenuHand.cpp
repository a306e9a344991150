// The user's hand at a menu that a plug-in pops up, as a program of its own:
// the host's GUI thread waits inside the plug-in while the menu is open, so
// the test cannot type into it itself. Waits until someone holds the
// pointer (the open menu does), then types the keys and ends.
//
//   klv_vst2_editor_menu_hand KEYSYM...    (keysyms in hexadecimal, 0xff54 Down)
//
// Exits 0 once the keys are typed, 1 when no menu opened within five
// seconds, 2 without an X server. The display is $DISPLAY.
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

void sync(xcb_connection_t* connection)
{
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

xcb_keycode_t keycodeOf(xcb_connection_t* connection, uint32_t keysym)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    auto* mapping = xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, uint8_t(count)), nullptr);
    xcb_keycode_t found = 0;
    if (mapping) {
        const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping);
        for (int code = 0; code < count && !found; ++code) {
            for (int column = 0; column < mapping->keysyms_per_keycode && !found; ++column) {
                if (keysyms[code * mapping->keysyms_per_keycode + column] == keysym)
                    found = xcb_keycode_t(setup->min_keycode + code);
            }
        }
        free(mapping);
    }
    return found;
}

// The pointer is held by another client: the menu has opened. (The menu
// tries again for the pointer when a probe holds it for a moment, but not
// for the keyboard, which it takes right after.)
bool pointerHeldElsewhere(xcb_connection_t* connection, xcb_window_t root)
{
    auto* reply = xcb_grab_pointer_reply(connection,
                                         xcb_grab_pointer(connection, 0, root, 0, XCB_GRAB_MODE_ASYNC,
                                                          XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
                                         nullptr);
    const bool held = reply && reply->status == XCB_GRAB_STATUS_ALREADY_GRABBED;
    if (reply && reply->status == XCB_GRAB_STATUS_SUCCESS) {
        xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
        xcb_flush(connection);
    }
    free(reply);
    return held;
}

}  // namespace

int main(int argc, char** argv)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return 2;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    std::vector<xcb_keycode_t> keys;
    for (int i = 1; i < argc; ++i)
        keys.push_back(keycodeOf(connection, uint32_t(std::strtoul(argv[i], nullptr, 16))));

    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!pointerHeldElsewhere(connection, root)) {
        if (std::chrono::steady_clock::now() > giveUp)
            return 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Time for the menu to take the keyboard too.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    for (xcb_keycode_t key : keys) {
        for (uint8_t type : {uint8_t(XCB_KEY_PRESS), uint8_t(XCB_KEY_RELEASE)})
            xcb_test_fake_input(connection, type, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        sync(connection);
    }
    xcb_disconnect(connection);
    return 0;
}
