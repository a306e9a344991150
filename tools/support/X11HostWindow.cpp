/*
 * Plays the host's side of an editor window over an X connection of its own. A successful open
 * must come before any method that talks to the server, and the destructor ends the connection.
 * Closing is noticed only when stillOpen is called, which drains the waiting events and remembers
 * a close in `closed`. Screenshots go from capture, which reads the window's pixels from the
 * server, through a cairo surface to the PNG file.
 */
#include "X11HostWindow.h"

#include <cairo.h>

#include <cstdlib>
#include <cstring>

X11HostWindow::~X11HostWindow()
{
    if (connection)
        xcb_disconnect(connection);
}

bool X11HostWindow::open(int width, int height, int x, int y, const char* title)
{
    // xcb_connect returns an object even when it fails, so the error is asked for separately and
    // the destructor frees that object too.
    connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return false;
    screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    window = xcb_generate_id(connection);
    // The values must follow the order of the mask bits, background before events. Structure
    // events bring the destroy notice that stillOpen looks for.
    const uint32_t values[] = {screen->black_pixel, XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, int16_t(x), int16_t(y),
                      uint16_t(width), uint16_t(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        uint32_t(std::strlen(title)), title);
    const xcb_atom_t protocols = atom("WM_PROTOCOLS");
    deleteWindow = atom("WM_DELETE_WINDOW");
    // Asks the window manager to send a message when the user closes the window, instead of
    // cutting the connection.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, protocols, XCB_ATOM_ATOM, 32, 1, &deleteWindow);
    xcb_map_window(connection, window);
    // Another connection may use the window's id only once the server has created the window, so
    // wait for that.
    sync();
    return true;
}

void X11HostWindow::resize(int width, int height)
{
    const uint32_t extent[] = {uint32_t(width), uint32_t(height)};
    xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, extent);
    xcb_flush(connection);
}

bool X11HostWindow::stillOpen()
{
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
        // The top bit marks events sent by another client, as the window manager's close message
        // is; without the mask they would match no type.
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_DESTROY_NOTIFY ||
            (type == XCB_CLIENT_MESSAGE &&
             reinterpret_cast<xcb_client_message_event_t*>(event)->data.data32[0] == deleteWindow))
            closed = true;
        free(event);
    }
    // A lost connection counts as closed too.
    return !closed && !xcb_connection_has_error(connection);
}

X11HostWindow::Pixels X11HostWindow::capture()
{
    Pixels pixels;
    // The size is asked for afresh, since the window may have been resized since open.
    auto* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (!geometry)
        return pixels;
    const int width = geometry->width;
    const int height = geometry->height;
    const bool depth24 = geometry->depth == 24;
    free(geometry);
    // The server refuses this for a window that is unmapped or reaches past the screen's edge; the
    // reply is then null and the result stays empty.
    auto* image = xcb_get_image_reply(connection,
                                      xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                                    uint16_t(width), uint16_t(height), ~0u),
                                      nullptr);
    // 24 bits of depth at 32 bits a pixel, as servers keep them.
    if (image && depth24 && xcb_get_image_data_length(image) >= width * height * 4) {
        const auto* data = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image));
        pixels.width = width;
        pixels.height = height;
        pixels.rgb.assign(data, data + size_t(width) * size_t(height));
        // The top byte carries no colour at this depth; clearing it lets pixels be compared as
        // plain 0xRRGGBB.
        for (uint32_t& pixel : pixels.rgb)
            pixel &= 0xffffff;
    }
    free(image);
    return pixels;
}

bool X11HostWindow::writePNG(const char* path)
{
    const Pixels pixels = capture();
    if (pixels.rgb.empty())
        return false;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pixels.width, pixels.height);
    cairo_surface_flush(surface);
    // Cairo may pad its rows, so they are copied one at a time by its stride.
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < pixels.height; ++y)
        std::memcpy(cairo_image_surface_get_data(surface) + y * stride, &pixels.rgb[size_t(y) * size_t(pixels.width)],
                    size_t(pixels.width) * 4);
    // Cairo must be told that its memory was written directly.
    cairo_surface_mark_dirty(surface);
    const bool written = cairo_surface_write_to_png(surface, path) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}

void X11HostWindow::sync()
{
    // The answer itself is of no use: the server handles a connection's requests in order, so a
    // reply shows that all earlier ones are done.
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

xcb_atom_t X11HostWindow::atom(const char* name)
{
    // The 0 makes the server create the atom if it does not exist yet.
    auto* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : XCB_NONE;
    free(reply);
    return result;
}
