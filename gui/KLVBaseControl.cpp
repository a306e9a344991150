/*
 * Keeps the state common to the controls and forwards changes to the engine view when there is
 * one. Without a view, size, value, colour and tooltip are still stored here, while setDirty does
 * nothing. The mouse handlers do nothing and answer handled, so a derived control overrides just
 * those it needs.
 */
#include "KLVBaseControl.h"

#include "KLVEngineView.h"
#include "KLVParameterTable.h"
#include "KLVResource.h"
#include "KLVTextCut.h"

// The value starts at 0.5 even if the default looked up for the tag differs.
KLVBaseControl::KLVBaseControl(KLVBitmap* bitmap, const KLVRect& rect, int32_t tag, int32_t kind)
    : bitmap(bitmap),
      rect(rect),
      value(0.5),
      tag(tag),
      kind(kind),
      defaultValue(getParameterDefault(tag)),
      hostParameter(true),
      engineView(nullptr),
      tooltip(nullptr),
      originalRect(rect)
{
    // Balanced by the forget in the destructor.
    if (bitmap)
        bitmap->remember();
}

KLVBaseControl::~KLVBaseControl()
{
    delete[] tooltip;
    tooltip = nullptr;
    if (bitmap) {
        bitmap->forget();
        bitmap = nullptr;
    }
}

void KLVBaseControl::setDefaultValue(double v)
{
    defaultValue = v;
}

double KLVBaseControl::getDefaultValue()
{
    return defaultValue;
}

void KLVBaseControl::setSizeFactor(double factor)
{
    // Measuring from originalRect keeps repeated calls from compounding: with left 10 and an
    // original width of 40, factor 1.5 gives right 70, and a later factor 1 gives 50 again.
    rect.right = rect.left + factor * (originalRect.right - originalRect.left);
    rect.bottom = rect.top + factor * (originalRect.bottom - originalRect.top);
    if (engineView)
        engineView->setViewSize(rect);
}

void KLVBaseControl::draw(KLVDrawContext*) {}

int32_t KLVBaseControl::onMouseDown(KLVPoint&, int32_t&)
{
    return kKLVMouseHandled;
}

int32_t KLVBaseControl::onMouseMoved(KLVPoint&, int32_t&)
{
    return kKLVMouseHandled;
}

int32_t KLVBaseControl::onMouseUp(KLVPoint&, int32_t&)
{
    return kKLVMouseHandled;
}

int32_t KLVBaseControl::onMouseEntered(KLVPoint&, int32_t&)
{
    return kKLVMouseHandled;
}

int32_t KLVBaseControl::onMouseExited(KLVPoint&, int32_t&)
{
    return kKLVMouseHandled;
}

bool KLVBaseControl::onWheel(KLVPoint&, float&, int32_t&)
{
    return true;
}

void KLVBaseControl::setValue(double v)
{
    if (engineView)
        engineView->setValue(v);
    // Written so that NaN also ends at 1.0 rather than escaping the range.
    value = v < 0.0 ? 0.0 : (v <= 1.0 ? v : 1.0);
}

void KLVBaseControl::setDirty()
{
    if (engineView)
        engineView->setDirty();
}

void KLVBaseControl::setTooltip(const char* text)
{
    // The buffer is allocated once and then rewritten in place, so the pointer given to the twin
    // stays the same until the destructor frees it.
    if (!tooltip) {
        if (!text)
            return;
        tooltip = new char[kTooltipBufferSize];
        tooltip[0] = '\0';
    }
    // At most 511 bytes, whole characters only; a null text empties it.
    copyTextCut(tooltip, kTooltipBufferSize - 1, text);
    if (engineView)
        engineView->setTooltip(tooltip);
}

void KLVBaseControl::setBackColor(const KLVColor& color)
{
    if (engineView)
        engineView->setBackColor(color);
    backColor = color;
}

void KLVBaseControl::setControlOption(int32_t) {}
