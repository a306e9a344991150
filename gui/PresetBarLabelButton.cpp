/*
 * Draws a text as a button and turns mouse events into the pressed and hover flags that pick its
 * colour. A press that counts goes through pressAndToggle, which the double-click variant shares,
 * and the hint switch derives its text from the value toggled there.
 */
#include "PresetBarLabelButton.h"

#include "KLVDrawContext.h"
#include "KLVFilmstripControls.h"
#include "KLVGuiGlobals.h"
#include "KLVTextCut.h"


PresetBarLabelButton::PresetBarLabelButton(const KLVRect& rect, int32_t tag, const char* text, KLVFont* font)
    : KLVCustomControl(rect, tag), font(font)
{
    setText(text);
}

void PresetBarLabelButton::setText(const char* newText)
{
    copyTextCut(text, kLabelTextSize - 1, newText);
}

void PresetBarLabelButton::draw(KLVDrawContext* context)
{
    if (context) {
        context->setFont(font);
        // Pressed wins over hover, as the mouse is normally over the button while it is pressed.
        context->setFontColor(pressed ? gColorLabelPressed : (hover ? gColorLabelHover : gColorLabelText));
        context->drawString(text, rect, kKLVAlignCentre);
    }
    setDirty();
}

void PresetBarLabelButton::pressAndToggle()
{
    // Flag and value are set before the report, so its receiver sees the new state.
    pressed = true;
    value = toggledValue(value);
    notifyValueChange(*this);
}

int32_t PresetBarLabelButton::onMouseDown(KLVPoint&, int32_t& buttons)
{
    if (buttons & kKLVLeftButton)
        pressAndToggle();
    return kKLVMouseHandled;
}

int32_t PresetBarLabelButton::onMouseUp(KLVPoint&, int32_t&)
{
    pressed = false;
    setDirty();
    return kKLVMouseHandled;
}

int32_t PresetBarLabelButton::onMouseEntered(KLVPoint&, int32_t&)
{
    hover = true;
    setDirty();
    return kKLVMouseHandled;
}

int32_t PresetBarLabelButton::onMouseExited(KLVPoint&, int32_t&)
{
    pressed = hover = false;
    setDirty();
    return kKLVMouseHandled;
}

int32_t PresetBarDoubleKickLabelButton::onMouseDown(KLVPoint&, int32_t& buttons)
{
    // Whatever the buttons: the double-click bit alone decides.
    if (buttons & kKLVDoubleClick)
        pressAndToggle();
    return kKLVMouseHandled;
}

void PresetBarHintControl::draw(KLVDrawContext* context)
{
    // Renewed at each draw, so a value set elsewhere shows too; exactly 0.5 reads Off.
    setText(value > 0.5 ? "Show Hints: On" : "Show Hints: Off");
    PresetBarLabelButton::draw(context);
}
