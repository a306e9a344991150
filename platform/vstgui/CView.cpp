/*
 * Supplies the default behaviour of a view: it draws a background, leaves mouse and wheel input
 * unhandled, and stores geometry, attributes and listeners. attached links it to a parent and that
 * parent's frame, and removed cuts the frame link again; invalidRect passes areas on only in
 * between. Coordinates are converted by asking the parent chain, to which this class adds no
 * offset. setDirty merely sets a flag, while invalidRect reports to the frame at once.
 */
#include "CView.h"

#include "CBitmap.h"
#include "CDrawContext.h"
#include "CFrame.h"

#include <algorithm>
#include <cstring>

namespace VSTGUI {

bool CView::kDirtyCallAlwaysOnMainThread = false;

CView::CView(const CRect& size) : viewSize(size), mouseableArea(size) {}

CView::~CView()
{
    // A listener may unregister itself while it is told.
    const auto toldListeners = listeners;
    for (IViewListener* listener : toldListeners)
        listener->viewWillDelete(this);
    // Passing null makes the setters forget the bitmaps still held.
    setBackground(nullptr);
    setDisabledBackground(nullptr);
}

void CView::draw(CDrawContext* context)
{
    if (background)
        background->draw(context, viewSize);
}

void CView::drawRect(CDrawContext* context, const CRect& /*updateRect*/)
{
    draw(context);
    setDirty(false);
}

void CView::setDirty(bool state)
{
    dirty = state;
}

void CView::invalidRect(const CRect& rect)
{
    if (!attachedFlag || !parentFrame || !parentView)
        return;
    // The rectangle is in the parent's coordinates, like viewSize, so the parent converts it. Both
    // corners are converted and the size is taken from their difference, so a conversion that
    // scales also scales the size.
    CPoint topLeft = rect.getTopLeft();
    CPoint bottomRight(rect.right, rect.bottom);
    parentView->localToFrame(topLeft);
    parentView->localToFrame(bottomRight);
    parentFrame->invalidFrameRect(CRect(topLeft, CPoint(bottomRight.x - topLeft.x, bottomRight.y - topLeft.y)));
}

CMouseEventResult CView::onMouseDown(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseUp(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseMoved(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseEntered(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseExited(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}

bool CView::onWheel(const CPoint&, const float&, const CButtonState&)
{
    return false;
}

bool CView::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                    const CButtonState& buttons)
{
    // Only vertical movement reaches the simpler overload, which knows no axis; a view that wants
    // horizontal movement must override this one.
    if (axis != kMouseWheelAxisY)
        return false;
    return onWheel(where, distance, buttons);
}

void CView::setViewSize(const CRect& rect, bool invalid)
{
    // Must come before the assignment: the area the view is leaving needs repainting too, and its
    // old rectangle is lost afterwards.
    if (invalid)
        invalidRect(viewSize);
    viewSize = rect;
    if (invalid)
        setDirty(true);
}

void CView::setVisible(bool state)
{
    if (visible == state)
        return;
    visible = state;
    // Reported when hiding as well, since what lies behind the view must be painted again.
    invalidRect(viewSize);
    if (visible)
        setDirty(true);
}

void CView::setAlphaValue(float alpha)
{
    // Clamped before the comparison, so 1.5 on a view already at 1.0 counts as no change.
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (alphaValue == alpha)
        return;
    alphaValue = alpha;
    setDirty(true);
}

void CView::setBackground(CBitmap* bitmap)
{
    // The new bitmap is remembered before the old one is forgotten, so setting the same bitmap
    // again cannot drop its last reference.
    if (bitmap)
        bitmap->remember();
    if (background)
        background->forget();
    background = bitmap;
    setDirty(true);
}

void CView::setDisabledBackground(CBitmap* bitmap)
{
    if (bitmap)
        bitmap->remember();
    if (disabledBackground)
        disabledBackground->forget();
    disabledBackground = bitmap;
    setDirty(true);
}

bool CView::attached(CView* parent)
{
    // A second attach is refused and keeps the first parent; removed has to come between.
    if (attachedFlag)
        return false;
    parentView = parent;
    // The frame is looked up once and kept, so a parent must know its own frame before it attaches
    // children.
    parentFrame = parent ? parent->getFrame() : nullptr;
    attachedFlag = true;
    setDirty(true);
    return true;
}

bool CView::removed(CView* /*parent*/)
{
    if (!attachedFlag)
        return false;
    attachedFlag = false;
    // Focus is given up while the frame is still known. The view already counts as detached, so an
    // invalidRect made during this call does nothing.
    if (parentFrame && parentFrame->getFocusView() == this)
        parentFrame->setFocusView(nullptr);
    parentFrame = nullptr;
    return true;
}

CPoint& CView::localToFrame(CPoint& point) const
{
    // Without a parent the point comes back unchanged, which ends the climb.
    if (parentView)
        parentView->localToFrame(point);
    return point;
}

CPoint& CView::frameToLocal(CPoint& point) const
{
    if (parentView)
        parentView->frameToLocal(point);
    return point;
}

bool CView::setAttribute(CViewAttributeID id, uint32_t size, const void* data)
{
    // Null data is accepted with size 0, which stores an attribute that exists but is empty.
    if (size > 0 && !data)
        return false;
    auto& block = attributes[id];
    block.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
    return true;
}

bool CView::getAttributeSize(CViewAttributeID id, uint32_t& outSize) const
{
    const auto found = attributes.find(id);
    if (found == attributes.end())
        return false;
    outSize = uint32_t(found->second.size());
    return true;
}

bool CView::getAttribute(CViewAttributeID id, uint32_t inSize, void* buffer, uint32_t& outSize) const
{
    const auto found = attributes.find(id);
    // There is no partial copy: 8 stored bytes and room for 4 give false, with buffer and outSize
    // untouched.
    if (found == attributes.end() || inSize < found->second.size() || (!buffer && !found->second.empty()))
        return false;
    outSize = uint32_t(found->second.size());
    if (outSize)
        std::memcpy(buffer, found->second.data(), outSize);
    return true;
}

bool CView::removeAttribute(CViewAttributeID id)
{
    return attributes.erase(id) > 0;
}

void CView::registerViewListener(IViewListener* listener)
{
    // A listener is kept once however often it registers, so it is told once and a single
    // unregister removes it.
    if (listener && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

void CView::unregisterViewListener(IViewListener* listener)
{
    std::erase(listeners, listener);
}

}  // namespace VSTGUI
