/*
 * Creates a window directly on the root, bypassing the window manager, and pairs it with a back
 * buffer of the same size. A user draws through beginDrawing, destroys the context and presents;
 * exposures are then repaired from the buffer without drawing again. Grabs succeed only after show
 * has mapped the window, and the destructor gives back those that were won.
 */
#include "X11OverlayWindow.h"

#include "X11Connection.h"

#include <cairo.h>
#include <xcb/shape.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace VSTGUI::X11 {

// The corner is rounded and the size rounded up, so the content is not cut off: a left edge of
// 10.4 with a width of 10.2 gives 10 and 11. At least one pixel remains, as the server refuses a
// window of size zero.
OverlayWindow::OverlayWindow(Connection& connection, const CRect& rect, uint32_t eventMask)
    : connection(connection),
      rootRect(std::round(rect.left), std::round(rect.top), std::round(rect.left) + std::max(1.0, std::ceil(rect.getWidth())),
               std::round(rect.top) + std::max(1.0, std::ceil(rect.getHeight())))
{
    xcb_connection_t* c = connection.get();
    xcb_screen_t* screen = connection.getScreen();
    window = xcb_generate_id(c);
    // The server reads these values in the order of the mask bits, not in the order the mask is
    // written: back pixmap, border pixel, override redirect, events.
    const uint32_t values[] = {XCB_BACK_PIXMAP_NONE, 0, 1, eventMask | XCB_EVENT_MASK_EXPOSURE};
    xcb_create_window(c, screen->root_depth, window, screen->root, int16_t(rootRect.left), int16_t(rootRect.top),
                      uint16_t(getWidth()), uint16_t(getHeight()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual,
                      XCB_CW_BACK_PIXMAP | XCB_CW_BORDER_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
    buffer = std::make_unique<BackBuffer>(connection, window, screen->root_depth,
                                          connection.findVisual(screen->root_visual), int(getWidth()),
                                          int(getHeight()));
}

void OverlayWindow::passPointerThrough()
{
    // An empty input region: the server then finds the window below for
    // every pointer event. Without the shape extension the window keeps its
    // input, which only costs a click.
    const xcb_query_extension_reply_t* shape = xcb_get_extension_data(connection.get(), &xcb_shape_id);
    if (!shape || !shape->present)
        return;
    // Zero rectangles set the input region to nothing, while the visible shape stays whole.
    xcb_shape_rectangles(connection.get(), XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED, window,
                         0, 0, 0, nullptr);
}

OverlayWindow::~OverlayWindow()
{
    if (pointerGrabbed)
        xcb_ungrab_pointer(connection.get(), XCB_CURRENT_TIME);
    if (keyboardGrabbed)
        xcb_ungrab_keyboard(connection.get(), XCB_CURRENT_TIME);
    // The buffer was made for this window, so it goes first.
    buffer.reset();
    xcb_destroy_window(connection.get(), window);
    connection.flush();
}

cairo_t* OverlayWindow::beginDrawing()
{
    return cairo_create(buffer->getSurface());
}

void OverlayWindow::show()
{
    const uint32_t above[] = {XCB_STACK_MODE_ABOVE};
    xcb_configure_window(connection.get(), window, XCB_CONFIG_WINDOW_STACK_MODE, above);
    xcb_map_window(connection.get(), window);
    // The window has no background, so without this copy it would show whatever was on the screen
    // before.
    present();
    connection.flush();
}

bool OverlayWindow::grabPointer()
{
    xcb_connection_t* c = connection.get();
    const uint16_t events = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION;
    // The zero for owner events makes the server report every pointer event relative to this
    // window, even over other windows of this client.
    xcb_grab_pointer_reply_t* reply = xcb_grab_pointer_reply(
        c,
        xcb_grab_pointer(c, 0, window, events, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE,
                         XCB_CURRENT_TIME),
        nullptr);
    // A missing reply counts as a refused grab. The flag makes the destructor release only what is
    // held.
    pointerGrabbed = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    free(reply);
    return pointerGrabbed;
}

bool OverlayWindow::grabKeyboard()
{
    xcb_connection_t* c = connection.get();
    xcb_grab_keyboard_reply_t* reply = xcb_grab_keyboard_reply(
        c, xcb_grab_keyboard(c, 0, window, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC), nullptr);
    keyboardGrabbed = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    free(reply);
    return keyboardGrabbed;
}

void OverlayWindow::handleExpose(const xcb_expose_event_t& event)
{
    buffer->repair(window, CRect(event.x, event.y, event.x + event.width, event.y + event.height));
    connection.flush();
}

}  // namespace VSTGUI::X11
