/*
 * Repaints one region of a cairo surface through a temporary drawing context: the region is
 * rounded outwards, cleared to transparent, then drawn by the frame callback. A rect from 10.4 to
 * 20.2 thus covers pixels 10 to 21.
 */
#include "PlatformDrawing.h"

#include "CDrawContext.h"

#include <cairo.h>

#include <cmath>

namespace VSTGUI {

CRect redrawFrameRegion(IPlatformFrameCallback& frame, cairo_surface_t* surface, const CRect& surfaceRect,
                        const CRect& rect)
{
    CDrawContext context(cairo_create(surface), surfaceRect);
    // Whole pixels, so that the edge of the region is repainted completely.
    CRect pixels(std::floor(rect.left), std::floor(rect.top), std::ceil(rect.right), std::ceil(rect.bottom));
    cairo_t* cairo = context.getCairo();
    cairo_save(cairo);
    cairo_rectangle(cairo, pixels.left, pixels.top, pixels.getWidth(), pixels.getHeight());
    cairo_set_operator(cairo, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cairo);
    // Brings back the normal operator; with CLEAR still set, the frame's drawing would erase
    // instead of paint.
    cairo_restore(cairo);
    frame.platformDrawRect(&context, pixels);
    context.endDraw();
    return pixels;
}

}  // namespace VSTGUI
