// AppKit's geometry: points and sizes in screen points, with the origin at
// the bottom-left and y growing upwards (the opposite of the toolkit's
// frame coordinates, whose origin is top-left with y growing downwards).
#pragma once

struct NSPoint {
    double x = 0;
    double y = 0;

    constexpr bool operator==(const NSPoint&) const = default;
};

struct NSSize {
    double width = 0;
    double height = 0;

    constexpr bool operator==(const NSSize&) const = default;
};

struct NSRect {
    NSPoint origin;
    NSSize size;

    constexpr bool operator==(const NSRect&) const = default;
};

constexpr NSRect NSMakeRect(double x, double y, double width, double height)
{
    return {{x, y}, {width, height}};
}

// Inside on the left and bottom edges, outside on the right and top ones.
constexpr bool NSPointInRect(const NSPoint& point, const NSRect& rect)
{
    return point.x >= rect.origin.x && point.x < rect.origin.x + rect.size.width && point.y >= rect.origin.y &&
           point.y < rect.origin.y + rect.size.height;
}
