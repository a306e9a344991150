// A colour as AppKit takes it: four components from 0 to 1, in the
// calibrated RGB space.
#pragma once

struct NSColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 0;

    static constexpr NSColor colorWithCalibratedRed(double red, double green, double blue, double alpha)
    {
        return {red, green, blue, alpha};
    }
    static constexpr NSColor clearColor() { return {0, 0, 0, 0}; }

    constexpr bool operator==(const NSColor&) const = default;
};
