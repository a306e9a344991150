/*
 * Splits one rectangle into two hit areas, each with an arrow laid out from it. The mouse handlers
 * set flags and ask for a redraw, and draw turns the flags into colours. A press also sets the
 * value and reports it through the engine view.
 */
#include "PresetBarNudgeControl.h"

#include "KLVDrawContext.h"
#include "KLVEngineView.h"
#include "KLVGuiGlobals.h"

namespace {

bool containsPoint(const KLVRect& rect, const KLVPoint& point)
{
    return rect.left <= point.x && point.x <= rect.right && rect.top <= point.y && point.y <= rect.bottom;
}

}  // namespace

PresetBarNudgeControl::PresetBarNudgeControl(const KLVRect& rect, int32_t tag) : KLVCustomControl(rect, tag)
{
    layoutArrows();
}

// Everything here derives from rect, and drawing and hit tests read only the results, so a changed
// rect needs another call.
void PresetBarNudgeControl::layoutArrows()
{
    const double middle = (rect.left + rect.right) / 2;
    const double halfWidth = middle - rect.left;
    // For a control 40 wide and 20 high at 0, 0 the middle is 20, dx is 4 and dy 3.6, so the left
    // icon spans 4 to 16 across and 3.6 to 16.4 down.
    const double dx = 0.2 * halfWidth;
    const double dy = 0.18 * (rect.bottom - rect.top);
    leftRect = {rect.left, rect.top, middle, rect.bottom};
    rightRect = {middle, rect.top, rect.right, rect.bottom};
    rightIconRect = insetRect(rightRect, dx, dy);
    leftIconRect = insetRect(leftRect, dx, dy);
    layoutArrow(leftIconRect, KLVArrowDirection::kLeft, leftArrow);
    layoutArrow(rightIconRect, KLVArrowDirection::kRight, rightArrow);
}

void PresetBarNudgeControl::draw(KLVDrawContext* context)
{
    if (context) {
        context->setLineWidth(kArrowLineWidth);
        // Pressing changes the outline and hovering the fill, so an arrow can show both at once.
        drawArrow(context, leftArrow, leftPressed ? gColorIconPressed : gColorIcon,
                  leftHover ? gColorArrowHover : gColorIcon);
        drawArrow(context, rightArrow, rightPressed ? gColorIconPressed : gColorIcon,
                  rightHover ? gColorArrowHover : gColorIcon);
    }
    setDirty();
}

int32_t PresetBarNudgeControl::onMouseDown(KLVPoint& where, int32_t& buttons)
{
    if (!(buttons & (kKLVLeftButton | kKLVDoubleClick)))
        return kKLVMouseHandled;
    // Cleared first, so that a press does not keep the mark of an earlier one; a point outside
    // both halves still reports, with the value unchanged.
    leftPressed = rightPressed = false;
    if (containsPoint(leftRect, where)) {
        leftPressed = true;
        value = 0.0;
    }
    if (containsPoint(rightRect, where)) {
        rightPressed = true;
        value = 1.0;
    }
    // Nothing of this control is touched after the report.
    setDirty();
    if (engineView)
        engineView->valueChanged();
    return kKLVMouseHandled;
}

int32_t PresetBarNudgeControl::trackHover(const KLVPoint& where)
{
    // Both flags are worked out anew, so crossing the middle moves the light without an exit
    // event.
    leftHover = containsPoint(leftRect, where);
    rightHover = containsPoint(rightRect, where);
    setDirty();
    return kKLVMouseHandled;
}

int32_t PresetBarNudgeControl::onMouseMoved(KLVPoint& where, int32_t&)
{
    return trackHover(where);
}

int32_t PresetBarNudgeControl::onMouseEntered(KLVPoint& where, int32_t&)
{
    return trackHover(where);
}

int32_t PresetBarNudgeControl::onMouseUp(KLVPoint&, int32_t&)
{
    leftPressed = rightPressed = false;
    setDirty();
    return kKLVMouseHandled;
}

int32_t PresetBarNudgeControl::onMouseExited(KLVPoint&, int32_t&)
{
    leftPressed = rightPressed = leftHover = rightHover = false;
    setDirty();
    return kKLVMouseHandled;
}
