/*
 * Works out an arrow's outline from a box and draws it; layout and drawing are separate, so a
 * control can lay out once and draw the stored points at each redraw.
 */
#include "PresetBarArrows.h"

#include "KLVDrawContext.h"

void layoutArrow(const KLVRect& box, KLVArrowDirection direction, KLVArrowPolygon& arrow)
{
    const double w = box.right - box.left;
    const double h = box.bottom - box.top;
    const double middle = box.top + 0.5 * h;
    const double shaftTop = box.top + 0.25 * h;
    const double shaftBottom = box.bottom - 0.25 * h;
    // The tip, the base of the head and the tail, measured from the left.
    const bool right = direction == KLVArrowDirection::kRight;
    const double tip = right ? box.right : box.left;
    // In a box from 0 to 10 across, a right arrow has its tip at 10, head at 4 and tail at 1; a
    // left one mirrors it with 0, 6 and 9.
    const double head = box.left + (right ? 0.4 : 0.6) * w;
    const double tail = box.left + (right ? 0.1 : 0.9) * w;
    arrow[0] = {tip, middle};
    arrow[1] = {head, box.top};
    arrow[2] = {head, shaftTop};
    arrow[3] = {tail, shaftTop};
    arrow[4] = {tail, shaftBottom};
    arrow[5] = {head, shaftBottom};
    arrow[6] = {head, box.bottom};
    arrow[7] = arrow[0];
}

KLVRect insetRect(const KLVRect& rect, double dx, double dy)
{
    // Needs dx and dy under half the size, or opposite edges cross.
    return {rect.left + dx, rect.top + dy, rect.right - dx, rect.bottom - dy};
}

void drawArrow(KLVDrawContext* context, const KLVArrowPolygon& arrow, const KLVColor& outline, const KLVColor& fill)
{
    context->setFrameColor(outline);
    context->setFillColor(fill);
    context->drawPolygon(arrow, kArrowPointCount, kKLVDrawFilledAndStroked);
}
