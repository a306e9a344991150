// What a window of ours draws into. Drawing happens in an image in memory
// (the same renderer as the headless frame, and no image ever travels to the
// server to be drawn with); the pixels that changed then go through cairo's
// xcb surface into a pixmap on the server, and from there to the window in
// one copy. So the window never shows a half-drawn picture, and an exposure
// is repaired from the pixmap without drawing or sending anything.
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

    // The image to draw into.
    _cairo_surface* getSurface() const { return canvas; }
    int getWidth() const { return width; }
    int getHeight() const { return height; }
    // Sends `rect` of the image to the server and shows it in `window`.
    void present(xcb_window_t window, const CRect& rect);
    // Shows `rect` of what the server already has (an exposure).
    void repair(xcb_window_t window, const CRect& rect);

private:
    // `rect` in whole pixels within the buffer; false when nothing is left.
    bool clip(const CRect& rect, int& left, int& top, int& right, int& bottom) const;

    Connection& connection;
    xcb_pixmap_t pixmap;
    xcb_gcontext_t context;
    _cairo_surface* canvas;
    _cairo_surface* serverSide;
    int width;
    int height;
};

}  // namespace VSTGUI::X11
