// What a window of ours draws into: a pixmap of the window's depth with a
// cairo surface on it. Drawing happens there, and finished pixels are copied
// to the window in one request, so the window never shows a half-drawn
// picture, and an exposure is repaired from the pixmap without drawing.
#pragma once

#include "CGeometry.h"

#include <xcb/xcb.h>

struct _cairo_surface;

namespace VSTGUI::X11 {

class Connection;

class BackBuffer {
public:
    BackBuffer(Connection& connection, xcb_window_t window, uint8_t depth, xcb_visualtype_t* visual, int width,
               int height);
    ~BackBuffer();
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;

    _cairo_surface* getSurface() const { return surface; }
    int getWidth() const { return width; }
    int getHeight() const { return height; }
    // Copies `rect` of the pixmap (clipped to it) into the same place of `window`.
    void present(xcb_window_t window, const CRect& rect);

private:
    Connection& connection;
    xcb_pixmap_t pixmap;
    xcb_gcontext_t context;
    _cairo_surface* surface;
    int width;
    int height;
};

}  // namespace VSTGUI::X11
