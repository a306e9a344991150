// The arrow icon of the memory-slot buttons and of the previous/next
// control: a closed polygon of eight points (the last repeats the first)
// inside a box, drawn filled and stroked.
#pragma once

#include "KLVGraphicsTypes.h"

class KLVDrawContext;

inline constexpr int32_t kArrowPointCount = 8;
using KLVArrowPolygon = KLVPoint[kArrowPointCount];

enum class KLVArrowDirection { kLeft, kRight };

// The tip touches the box's left or right edge at half its height; the shaft
// fills the middle half of the height.
void layoutArrow(const KLVRect& box, KLVArrowDirection direction, KLVArrowPolygon& arrow);

// `rect` shrunk by `dx` on the left and right and by `dy` at the top and
// bottom.
KLVRect insetRect(const KLVRect& rect, double dx, double dy);

// The arrow in its colours; the line width is the caller's.
void drawArrow(KLVDrawContext* context, const KLVArrowPolygon& arrow, const KLVColor& outline, const KLVColor& fill);

// The width of the arrows' outline.
inline constexpr double kArrowLineWidth = 1.2;
