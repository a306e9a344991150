#include "CControl.h"

#include "CFrame.h"

#include <algorithm>

namespace VSTGUI {

CControl::CControl(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background)
    : CView(size), listener(listener), tag(tag)
{
    if (background)
        setBackground(background);
}

float CControl::inRange(float v) const
{
    return std::clamp(v, std::min(vmin, vmax), std::max(vmin, vmax));
}

void CControl::setValue(float newValue)
{
    value = inRange(newValue);
}

// Only the clamp: a subclass's setValue may do more (a text edit rebuilds its
// text from the value), which a value pulled back into range must not.
void CControl::bounceValue()
{
    value = inRange(value);
}

void CControl::valueChanged()
{
    if (listener)
        listener->valueChanged(this);
}

void CControl::setTag(int32_t newTag)
{
    if (listener)
        listener->controlTagWillChange(this);
    tag = newTag;
    if (listener)
        listener->controlTagDidChange(this);
}

void CControl::beginEdit()
{
    if (++editing != 1)
        return;
    if (listener)
        listener->controlBeginEdit(this);
    if (CFrame* frame = getFrame(); frame && frame->getEditor())
        frame->getEditor()->beginEdit(tag);
}

void CControl::endEdit()
{
    // An end without a begin is ignored, so the count never goes negative.
    if (editing == 0 || --editing != 0)
        return;
    if (CFrame* frame = getFrame(); frame && frame->getEditor())
        frame->getEditor()->endEdit(tag);
    if (listener)
        listener->controlEndEdit(this);
}

}  // namespace VSTGUI
