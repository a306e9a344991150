/*
 * Keeps a picture twice, as an image in memory and as a pixmap on the server. present clips the
 * rectangle, uploads that part of the image to the pixmap and hands over to repair, which copies
 * from pixmap to window; repair alone serves exposures. The copy is only queued and shows once the
 * connection is flushed.
 */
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
    // The members are used here, not the parameters of the same name: they are at least 1, and the
    // server refuses an empty pixmap.
    xcb_create_pixmap(c, depth, pixmap, window, uint16_t(this->width), uint16_t(this->height));
    context = xcb_generate_id(c);
    // No exposure events for copies: the pixmap is always complete.
    const uint32_t values[] = {0};
    xcb_create_gc(c, context, pixmap, XCB_GC_GRAPHICS_EXPOSURES, values);
    canvas = cairo_image_surface_create(depth == 32 ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, this->width,
                                        this->height);
    serverSide = cairo_xcb_surface_create(c, pixmap, visual, this->width, this->height);
    connection.keepCairoDevice(cairo_surface_get_device(serverSide));
}

BackBuffer::~BackBuffer()
{
    cairo_surface_destroy(canvas);
    // Finishing ends cairo's use of the pixmap before the pixmap is freed.
    cairo_surface_finish(serverSide);
    cairo_surface_destroy(serverSide);
    xcb_free_gc(connection.get(), context);
    xcb_free_pixmap(connection.get(), pixmap);
}

bool BackBuffer::clip(const CRect& rect, int& left, int& top, int& right, int& bottom) const
{
    // Rounded outwards so that partly covered pixels count: 10.2 to 20.5 becomes 10 to 21. A
    // rectangle wholly outside collapses onto an edge and yields false.
    left = std::clamp(int(std::floor(rect.left)), 0, width);
    top = std::clamp(int(std::floor(rect.top)), 0, height);
    right = std::clamp(int(std::ceil(rect.right)), 0, width);
    bottom = std::clamp(int(std::ceil(rect.bottom)), 0, height);
    return right > left && bottom > top;
}

void BackBuffer::present(xcb_window_t window, const CRect& rect)
{
    int left, top, right, bottom;
    if (!clip(rect, left, top, right, bottom))
        return;
    cairo_surface_flush(canvas);
    cairo_t* cairo = cairo_create(serverSide);
    // SOURCE replaces the pixels, alpha included; the default operator would blend translucent
    // ones with the previous picture.
    cairo_set_operator(cairo, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cairo, canvas, 0, 0);
    cairo_rectangle(cairo, left, top, right - left, bottom - top);
    cairo_fill(cairo);
    cairo_destroy(cairo);
    // cairo may hold the upload back; the copy must come after it.
    cairo_surface_flush(serverSide);
    repair(window, CRect(left, top, right, bottom));
}

void BackBuffer::repair(xcb_window_t window, const CRect& rect)
{
    int left, top, right, bottom;
    if (!clip(rect, left, top, right, bottom))
        return;
    xcb_copy_area(connection.get(), pixmap, window, context, int16_t(left), int16_t(top), int16_t(left),
                  int16_t(top), uint16_t(right - left), uint16_t(bottom - top));
}

}  // namespace VSTGUI::X11
