// The engine-neutral value types and the toolkit's have the same layout, so
// values pass between them field for field.
#pragma once

#include "CColor.h"
#include "CGeometry.h"
#include "KLVGraphicsTypes.h"

#include <cstddef>

// Stops the build when the size or a named member's offset differs between the two rectangle
// types.
static_assert(sizeof(KLVRect) == sizeof(VSTGUI::CRect) && offsetof(KLVRect, left) == offsetof(VSTGUI::CRect, left) &&
              offsetof(KLVRect, top) == offsetof(VSTGUI::CRect, top) &&
              offsetof(KLVRect, right) == offsetof(VSTGUI::CRect, right) &&
              offsetof(KLVRect, bottom) == offsetof(VSTGUI::CRect, bottom));
static_assert(sizeof(KLVPoint) == sizeof(VSTGUI::CPoint) && offsetof(KLVPoint, x) == offsetof(VSTGUI::CPoint, x) &&
              offsetof(KLVPoint, y) == offsetof(VSTGUI::CPoint, y));
// Comparing each channel's offset also catches a swapped order, such as blue before red, which the
// size alone would miss.
static_assert(sizeof(KLVColor) == sizeof(VSTGUI::CColor) &&
              offsetof(KLVColor, red) == offsetof(VSTGUI::CColor, red) &&
              offsetof(KLVColor, green) == offsetof(VSTGUI::CColor, green) &&
              offsetof(KLVColor, blue) == offsetof(VSTGUI::CColor, blue) &&
              offsetof(KLVColor, alpha) == offsetof(VSTGUI::CColor, alpha));

namespace Veltrane {

inline VSTGUI::CRect toCRect(const KLVRect& r)
{
    // The braces fill by position, and the values are edges, not a width and height: a 100 by 30
    // box at (10, 20) is {10, 20, 110, 50}.
    return {r.left, r.top, r.right, r.bottom};
}

inline KLVRect toKLVRect(const VSTGUI::CRect& r)
{
    return {r.left, r.top, r.right, r.bottom};
}

inline VSTGUI::CPoint toCPoint(const KLVPoint& p)
{
    // No zoom or origin shift is applied; callers do that themselves.
    return {p.x, p.y};
}

inline KLVPoint toKLVPoint(const VSTGUI::CPoint& p)
{
    return {p.x, p.y};
}

inline VSTGUI::CColor toCColor(const KLVColor& c)
{
    // Channels pass unscaled with alpha last, so converting there and back gives the same colour.
    return {c.red, c.green, c.blue, c.alpha};
}

inline KLVColor toKLVColor(const VSTGUI::CColor& c)
{
    return {c.red, c.green, c.blue, c.alpha};
}

}  // namespace Veltrane
