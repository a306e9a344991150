// The user's hand at a menu that a plug-in pops up, as a program of its own:
// the host's GUI thread waits inside the plug-in while the menu is open, so
// the test cannot type into it itself. Waits until someone holds the
// pointer (the open menu does), then types the keys and ends.
//
//   klv_vst2_editor_menu_hand KEYSYM...    (keysyms in hexadecimal, 0xff54 Down)
//
// Exits 0 once the keys are typed, 1 when no menu opened within five
// seconds, 2 without an X server. The display is $DISPLAY.
#include "XtestKeyboard.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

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
    std::vector<uint32_t> keysyms;
    for (int i = 1; i < argc; ++i)
        keysyms.push_back(uint32_t(std::strtoul(argv[i], nullptr, 16)));

    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!pointerHeldElsewhere(connection, root)) {
        if (std::chrono::steady_clock::now() > giveUp)
            return 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Time for the menu to take the keyboard too.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    for (uint32_t keysym : keysyms)
        typeKeysym(connection, keysym);
    xcb_disconnect(connection);
    return 0;
}
