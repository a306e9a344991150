// The one way a platform frame repaints part of its surface: the region,
// widened to whole pixels, is cleared and the frame draws into it.
#pragma once

#include "IPlatformFrame.h"

struct _cairo_surface;

namespace VSTGUI {

// `surfaceRect` is the surface's whole area; `rect` the part to repaint, in
// platform pixels. Returns the pixels repainted.
CRect redrawFrameRegion(IPlatformFrameCallback& frame, _cairo_surface* surface, const CRect& surfaceRect,
                        const CRect& rect);

}  // namespace VSTGUI
