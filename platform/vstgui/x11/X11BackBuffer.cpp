#include "X11BackBuffer.h"

#include "X11Connection.h"

#include <cairo-xcb.h>

#include <algorithm>
#include <cmath>

namespace VSTGUI::X11 {

BackBuffer::BackBuffer(Connection& connection, xcb_window_t window, uint8_t depth, xcb_visualtype_t* visual,
                       int width, int height)
    : connection(connection), width(std::max(width, 1)), height(std::max(height, 1))
{
    xcb_connection_t* c = connection.get();
    pixmap = xcb_generate_id(c);
    xcb_create_pixmap(c, depth, pixmap, window, uint16_t(this->width), uint16_t(this->height));
    context = xcb_generate_id(c);
    // No exposure events for copies: the pixmap is always complete.
    const uint32_t values[] = {0};
    xcb_create_gc(c, context, pixmap, XCB_GC_GRAPHICS_EXPOSURES, values);
    surface = cairo_xcb_surface_create(c, pixmap, visual, this->width, this->height);
    connection.keepCairoDevice(cairo_surface_get_device(surface));
}

BackBuffer::~BackBuffer()
{
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    xcb_free_gc(connection.get(), context);
    xcb_free_pixmap(connection.get(), pixmap);
}

void BackBuffer::present(xcb_window_t window, const CRect& rect)
{
    const int left = std::clamp(int(std::floor(rect.left)), 0, width);
    const int top = std::clamp(int(std::floor(rect.top)), 0, height);
    const int right = std::clamp(int(std::ceil(rect.right)), 0, width);
    const int bottom = std::clamp(int(std::ceil(rect.bottom)), 0, height);
    if (right <= left || bottom <= top)
        return;
    // cairo may still hold drawing that has not gone to the server.
    cairo_surface_flush(surface);
    xcb_copy_area(connection.get(), pixmap, window, context, int16_t(left), int16_t(top), int16_t(left),
                  int16_t(top), uint16_t(right - left), uint16_t(bottom - top));
}

}  // namespace VSTGUI::X11
