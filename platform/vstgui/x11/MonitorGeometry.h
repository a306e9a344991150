// Monitors as the X server places them (root-window pixels, origin at the
// top-left, y downwards) and as the screen list speaks of them (origin at the
// bottom-left corner of the primary screen, y upwards, the primary first).
#pragma once

#include "CGeometry.h"
#include "NSGeometry.h"

#include <cstdint>
#include <vector>

namespace VSTGUI::X11 {

struct MonitorArea {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool primary = false;
};

// The primary monitor first (the first one when none is marked), then the
// others in the server's order.
std::vector<MonitorArea> primaryFirst(std::vector<MonitorArea> monitors);
// In the screen list's coordinates, in the order of primaryFirst.
std::vector<NSRect> toScreenFrames(const std::vector<MonitorArea>& monitors);
// The way back: a rectangle, or the centre of the pixel at a point, of the
// screen list's coordinates in root pixels and the other way round.
CRect rootRectOf(const std::vector<MonitorArea>& monitors, const NSRect& frame);
NSPoint screenPointOf(const std::vector<MonitorArea>& monitors, const CPoint& rootPixel);
// The top-left corner of the primary monitor in root pixels: the origin of
// the frames' global positions. (0, 0) without monitors.
CPoint primaryOrigin(const std::vector<MonitorArea>& monitors);

// The monitor that holds `point` (root pixels), else the nearest one; the
// whole of `fallback` when there are none.
CRect monitorFor(const std::vector<MonitorArea>& monitors, const CPoint& point, const CRect& fallback);
// `rect` moved (not resized) to lie within `area` as far as it fits, its
// top-left corner winning when it is larger.
CRect keepWithin(CRect rect, const CRect& area);

}  // namespace VSTGUI::X11
