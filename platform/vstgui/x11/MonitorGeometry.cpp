/*
 * Converts between X11 root pixels, where y grows downwards, and a screen list whose y grows
 * upwards from the bottom-left corner of the primary monitor. Both directions derive their origin
 * from the monitor list, so a frame converts back correctly only with the same list. The remaining
 * functions pick the monitor for a point and push a rectangle into an area.
 */
#include "MonitorGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace VSTGUI::X11 {

namespace {

CRect areaRect(const MonitorArea& monitor)
{
    return CRect(monitor.x, monitor.y, monitor.x + monitor.width, monitor.y + monitor.height);
}

// The screen list's origin, the bottom-left corner of the primary monitor,
// in root pixels.
CPoint screenListOrigin(const std::vector<MonitorArea>& monitors)
{
    const std::vector<MonitorArea> ordered = primaryFirst(monitors);
    if (ordered.empty())
        return CPoint();
    return CPoint(ordered.front().x, double(ordered.front().y) + ordered.front().height);
}

}  // namespace

std::vector<MonitorArea> primaryFirst(std::vector<MonitorArea> monitors)
{
    auto primary = std::find_if(monitors.begin(), monitors.end(), [](const MonitorArea& m) { return m.primary; });
    // Rotating moves only the primary to the front and keeps the others in order: A, B, C with B
    // primary becomes B, A, C. With none flagged, the list stays as it is and its first monitor
    // serves as the primary.
    if (primary != monitors.end())
        std::rotate(monitors.begin(), primary, primary + 1);
    return monitors;
}

std::vector<NSRect> toScreenFrames(const std::vector<MonitorArea>& monitors)
{
    const CPoint origin = screenListOrigin(monitors);
    std::vector<NSRect> frames;
    for (const MonitorArea& monitor : primaryFirst(monitors)) {
        // A frame's origin is its bottom-left corner. With a 1920 by 1080 primary at (0, 0), a
        // 1280 by 1024 monitor at (1920, 0) gets the origin (1920, 56), as 1080 - 1024 is 56.
        frames.push_back(NSMakeRect(monitor.x - origin.x, origin.y - (double(monitor.y) + monitor.height),
                                    monitor.width, monitor.height));
    }
    return frames;
}

CRect rootRectOf(const std::vector<MonitorArea>& monitors, const NSRect& frame)
{
    const CPoint origin = screenListOrigin(monitors);
    // The frame's top edge is its origin plus its height, which undoes the flip above: 1080 - (56
    // + 1024) gives root y 0 again.
    const CPoint topLeft(origin.x + frame.origin.x, origin.y - (frame.origin.y + frame.size.height));
    return CRect(topLeft, CPoint(frame.size.width, frame.size.height));
}

NSPoint screenPointOf(const std::vector<MonitorArea>& monitors, const CPoint& rootPixel)
{
    const CPoint origin = screenListOrigin(monitors);
    // The half pixel takes the centre of the pixel, so the flip stays symmetric: the bottom row
    // 1079 of a 1080 high primary maps to 0.5, inside the screen rather than on its edge.
    return {rootPixel.x + 0.5 - origin.x, origin.y - (rootPixel.y + 0.5)};
}

CPoint primaryOrigin(const std::vector<MonitorArea>& monitors)
{
    const std::vector<MonitorArea> ordered = primaryFirst(monitors);
    return ordered.empty() ? CPoint() : CPoint(ordered.front().x, ordered.front().y);
}

CRect monitorFor(const std::vector<MonitorArea>& monitors, const CPoint& point, const CRect& fallback)
{
    CRect nearest = fallback;
    double nearestDistance = std::numeric_limits<double>::max();
    for (const MonitorArea& monitor : monitors) {
        const CRect area = areaRect(monitor);
        if (area.pointInside(point))
            return area;
        // Each term is zero while the point lies within the monitor's span on that axis, so the
        // distance is measured to the nearest edge or corner. The fallback survives only when the
        // list is empty.
        const double dx = std::max({area.left - point.x, 0.0, point.x - area.right});
        const double dy = std::max({area.top - point.y, 0.0, point.y - area.bottom});
        const double distance = std::hypot(dx, dy);
        if (distance < nearestDistance) {
            nearest = area;
            nearestDistance = distance;
        }
    }
    return nearest;
}

// Left and top are corrected last, so they win when the rectangle is larger than the area. One 300
// wide at 50 in an area from 0 to 200 first moves to -100, then back to 0, and overhangs on the
// right. The size never changes.
CRect keepWithin(CRect rect, const CRect& area)
{
    if (rect.right > area.right)
        rect.offset(area.right - rect.right, 0);
    if (rect.bottom > area.bottom)
        rect.offset(0, area.bottom - rect.bottom);
    if (rect.left < area.left)
        rect.offset(area.left - rect.left, 0);
    if (rect.top < area.top)
        rect.offset(0, area.top - rect.top);
    return rect;
}

}  // namespace VSTGUI::X11
