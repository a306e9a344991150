/*
 * Draws a slot button's arrow and reports each left press. The arrow's points are fixed at
 * construction from the rectangle; afterwards the handlers change only the two flags, from which
 * draw picks outline and fill.
 */
#include "PresetBarSaveLoadButton.h"

#include "KLVDrawContext.h"
#include "KLVFilmstripControls.h"
#include "KLVGuiGlobals.h"

PresetBarSaveLoadButton::PresetBarSaveLoadButton(const KLVRect& rect, int32_t tag, bool isSave)
    : KLVCustomControl(rect, tag), isSave(isSave)
{
    // A button 50 wide and 20 high gets insets of 8 and 3.6, leaving the arrow a box of 34 by
    // 12.8.
    const double width = rect.right - rect.left;
    const double height = rect.bottom - rect.top;
    layoutArrow(insetRect(rect, 0.16 * width, 0.18 * height), KLVArrowDirection::kRight, arrow);
}

void PresetBarSaveLoadButton::draw(KLVDrawContext* context)
{
    if (context) {
        // In this class isSave affects only this colour, not what a press does.
        const KLVColor& hoverFill = isSave ? gColorStoreHover : gColorRecallHover;
        context->setLineWidth(kArrowLineWidth);
        drawArrow(context, arrow, pressed ? gColorIconPressed : gColorIcon, hover ? hoverFill : gColorIcon);
    }
    setDirty();
}

int32_t PresetBarSaveLoadButton::onMouseDown(KLVPoint&, int32_t& buttons)
{
    if (buttons & kKLVLeftButton) {
        pressed = true;
        notifyValueChange(*this);
    }
    return kKLVMouseHandled;
}

int32_t PresetBarSaveLoadButton::onMouseUp(KLVPoint&, int32_t&)
{
    pressed = false;
    setDirty();
    return kKLVMouseHandled;
}

int32_t PresetBarSaveLoadButton::onMouseEntered(KLVPoint&, int32_t&)
{
    hover = true;
    setDirty();
    return kKLVMouseHandled;
}

int32_t PresetBarSaveLoadButton::onMouseExited(KLVPoint&, int32_t&)
{
    pressed = hover = false;
    setDirty();
    return kKLVMouseHandled;
}
