// An affine transform without rotation or shear: a scale per axis and a
// translation, applied as x' = x * scaleX + dx. The frame's zoom is a pure
// scale; containers move their children by a pure translation.
#pragma once

#include "CGeometry.h"

namespace VSTGUI {

struct CGraphicsTransform {
    double scaleX = 1.0;
    double scaleY = 1.0;
    double dx = 0.0;
    double dy = 0.0;

    static constexpr CGraphicsTransform scale(double sx, double sy) { return {sx, sy, 0.0, 0.0}; }
    static constexpr CGraphicsTransform translation(double x, double y) { return {1.0, 1.0, x, y}; }

    constexpr bool isInvariant() const { return scaleX == 1.0 && scaleY == 1.0 && dx == 0.0 && dy == 0.0; }

    // A transform that maps back; a zero scale has no inverse and gives the
    // identity, so that hit-testing never divides by zero.
    constexpr CGraphicsTransform inverse() const
    {
        if (scaleX == 0.0 || scaleY == 0.0)
            return {};
        return {1.0 / scaleX, 1.0 / scaleY, -dx / scaleX, -dy / scaleY};
    }

    // This transform applied after `inner`.
    constexpr CGraphicsTransform operator*(const CGraphicsTransform& inner) const
    {
        return {scaleX * inner.scaleX, scaleY * inner.scaleY, scaleX * inner.dx + dx, scaleY * inner.dy + dy};
    }

    constexpr CPoint transform(const CPoint& p) const { return {p.x * scaleX + dx, p.y * scaleY + dy}; }
    CRect transform(const CRect& r) const
    {
        const CPoint topLeft = transform(r.getTopLeft());
        const CPoint bottomRight = transform(CPoint(r.right, r.bottom));
        return CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y).normalize();
    }

    constexpr bool operator==(const CGraphicsTransform&) const = default;
};

}  // namespace VSTGUI
