/*
 * Keeps an ordered list of child views, with one reference to each, and passes drawing, mouse and
 * attachment calls down to them. What arrives in the parent's coordinates is shifted by the
 * container's origin before a child sees it. Drawing walks the list forwards and hit tests walk it
 * backwards, so the view painted last is asked first. Two pointers without a reference remember
 * the pressed and the hovered child between events; removing a child or detaching the container
 * clears them.
 */
#include "CViewContainer.h"

#include "CBitmap.h"
#include "CDrawContext.h"

#include <algorithm>

namespace VSTGUI {

CViewContainer::CViewContainer(const CRect& size) : CView(size) {}

CViewContainer::~CViewContainer()
{
    removeAll(true);
}

bool CViewContainer::addView(CView* view)
{
    if (!view || view == this)
        return false;
    // The parent is looked up before the list changes: a view has one parent at a time, so it must
    // leave the old list before it enters this one.
    CView* holder = view->getParentView();
    if (holder == this)
        return false;
    if (holder) {
        // The reference that container held travels with the view.
        if (CViewContainer* previous = holder->asViewContainer())
            previous->removeView(view, false);
    }
    children.push_back(view);
    view->setParentView(this);
    // In a container that is not attached yet the child just waits; attached() passes the call on
    // later.
    if (isAttached())
        view->attached(this);
    return true;
}

bool CViewContainer::removeView(CView* view, bool withForget)
{
    const auto found = std::find(children.begin(), children.end(), view);
    if (found == children.end())
        return false;
    children.erase(found);
    // These pointers hold no reference, so they must go before forget() can delete the view.
    if (mouseDownView == view)
        mouseDownView = nullptr;
    if (mouseOverView == view)
        mouseOverView = nullptr;
    // The area is marked while the view still has its parent; once the link is cut there is no way
    // up from it.
    view->invalidRect(view->getViewSize());
    if (view->isAttached())
        view->removed(this);
    view->setParentView(nullptr);
    if (withForget)
        view->forget();
    return true;
}

bool CViewContainer::removeAll(bool withForget)
{
    mouseDownView = nullptr;
    mouseOverView = nullptr;
    // Taking from the back spares the vector from shifting the remaining children at each removal.
    while (!children.empty())
        removeView(children.back(), withForget);
    return true;
}

bool CViewContainer::isChild(const CView* view, bool deep) const
{
    for (const CView* child : children) {
        if (child == view)
            return true;
        if (deep) {
            if (const CViewContainer* container = child->asViewContainer(); container && container->isChild(view, true))
                return true;
        }
    }
    return false;
}

void CViewContainer::setBackgroundColor(const CColor& color)
{
    if (backgroundColor == color)
        return;
    backgroundColor = color;
    setDirty(true);
}

CView* CViewContainer::getViewAt(const CPoint& where, const GetViewOptions& options) const
{
    // With the container's corner at (10, 20), a point (35, 50) becomes (25, 30), which is the
    // form the children's areas are stored in.
    const CPoint local(where.x - viewSize.left, where.y - viewSize.top);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        CView* child = *it;
        if (!child->isVisible() && !options.has(GetViewOptions::kIncludeInvisible))
            continue;
        if (!child->getMouseEnabled() && options.has(GetViewOptions::kMouseEnabled))
            continue;
        if (!child->getMouseableArea().pointInside(local))
            continue;
        const CViewContainer* container = child->asViewContainer();
        // Without kDeep a nested container is an answer like any other view, so
        // kIncludeViewContainer matters only together with kDeep.
        if (!container || !options.has(GetViewOptions::kDeep))
            return child;
        // A nested container expects its parent's coordinates, which are this container's local
        // ones. If it finds nothing and may not count itself, the search goes on with the views
        // beneath it.
        if (CView* inner = container->getViewAt(local, options))
            return inner;
        if (options.has(GetViewOptions::kIncludeViewContainer))
            return child;
    }
    return nullptr;
}

void CViewContainer::draw(CDrawContext* context)
{
    drawRect(context, viewSize);
}

void CViewContainer::drawRect(CDrawContext* context, const CRect& updateRect)
{
    CRect local = updateRect;
    // For a container at (10, 20) sized 100 by 50, an update from (0, 0) to (60, 40) becomes (-10,
    // -20) to (50, 20), then is cut to (0, 0) to (50, 20).
    local.offset(-viewSize.left, -viewSize.top);
    local.bound(CRect(0, 0, viewSize.getWidth(), viewSize.getHeight()));
    context->saveGlobalState();
    // The shift comes before the clip because the clip rectangle is already in the container's own
    // coordinates.
    context->concatTransform(CGraphicsTransform::translation(viewSize.left, viewSize.top));
    context->setClipRect(local);
    drawBackgroundRect(context, local);
    drawChildren(context, local);
    context->restoreGlobalState();
    setDirty(false);
}

void CViewContainer::drawBackgroundRect(CDrawContext* context, const CRect& rect)
{
    // A fully transparent colour paints nothing, so the fill is skipped and what lies behind the
    // container shows through.
    if (backgroundColor.alpha) {
        context->setFillColor(backgroundColor);
        context->drawRect(rect, kDrawFilled);
    }
    if (CBitmap* bitmap = getBackground())
        bitmap->draw(context, CRect(0, 0, bitmap->getWidth(), bitmap->getHeight()));
}

void CViewContainer::drawChildren(CDrawContext* context, const CRect& rect)
{
    for (CView* child : children) {
        if (!child->isVisible())
            continue;
        CRect area = child->getViewSize();
        area.bound(rect);
        if (area.isEmpty())
            continue;
        // Every view starts from the same drawing state, faded by the
        // opacity of the containers around it.
        const float inheritedAlpha = context->getGlobalAlpha();
        context->saveGlobalState();
        context->setClipRect(area);
        context->resetDrawState();
        // The opacity read before the reset is multiplied in: 0.5 around a child of 0.5 draws it
        // at 0.25.
        context->setGlobalAlpha(inheritedAlpha * child->getAlphaValue());
        child->drawRect(context, area);
        context->restoreGlobalState();
    }
}

CView* CViewContainer::hitChild(const CPoint& local) const
{
    // Looks one level down only; a nested container found here does its own search when it gets
    // the event.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        CView* child = *it;
        if (child->isVisible() && child->getMouseEnabled() && child->getMouseableArea().pointInside(local))
            return child;
    }
    return nullptr;
}

CMouseEventResult CViewContainer::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    const CPoint local(where.x - viewSize.left, where.y - viewSize.top);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        CView* child = *it;
        if (!child->isVisible() || !child->getMouseEnabled() || !child->getMouseableArea().pointInside(local))
            continue;
        // Handlers take the point by reference and may change it, so each child gets a fresh copy.
        CPoint point = local;
        // Keep the child alive for the answer even if its handler removes it.
        child->remember();
        const CMouseEventResult result = child->onMouseDown(point, buttons);
        // Asked before forget(), since that may delete the child; a child that removed itself must
        // not become the press target.
        const bool stillHere = isChild(child);
        child->forget();
        if (result == kMouseEventHandled) {
            if (stillHere)
                mouseDownView = child;
            return result;
        }
        // The press is taken, but no target is recorded, so later moves are treated as hovering.
        if (result == kMouseDownEventHandledButDontNeedMovedOrUpEvents || result == kMouseMoveEventHandledButDontNeedMoreEvents)
            return result;
        // A plain view covers what lies beneath it; a container passes the
        // press on when none of its views took it.
        if (!child->asViewContainer())
            return result;
    }
    return kMouseEventNotHandled;
}

CMouseEventResult CViewContainer::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    CView* target = mouseDownView;
    // Cleared before the handler runs, so the press is already over for anything the handler
    // calls.
    mouseDownView = nullptr;
    if (!target)
        return kMouseEventNotHandled;
    CPoint point(where.x - viewSize.left, where.y - viewSize.top);
    target->remember();
    const CMouseEventResult result = target->onMouseUp(point, buttons);
    target->forget();
    return result;
}

CMouseEventResult CViewContainer::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    CPoint local(where.x - viewSize.left, where.y - viewSize.top);
    // During a press the moves go to the pressed child even outside its area, and no enter or exit
    // is sent.
    if (mouseDownView) {
        CView* target = mouseDownView;
        CPoint point = local;
        target->remember();
        const CMouseEventResult result = target->onMouseMoved(point, buttons);
        target->forget();
        if (result == kMouseMoveEventHandledButDontNeedMoreEvents)
            mouseDownView = nullptr;
        return result;
    }
    CView* over = hitChild(local);
    if (over != mouseOverView) {
        // The old view is told of the exit before the new one is told of the entry. Over empty
        // ground the new one is null and only the exit is sent.
        clearMouseOver(local, buttons);
        mouseOverView = over;
        if (over) {
            CPoint point = local;
            over->onMouseEntered(point, buttons);
        }
    }
    if (!mouseOverView)
        return kMouseEventNotHandled;
    CPoint point = local;
    return mouseOverView->onMouseMoved(point, buttons);
}

void CViewContainer::clearMouseOver(CPoint& local, const CButtonState& buttons)
{
    if (!mouseOverView)
        return;
    CView* left = mouseOverView;
    // Cleared first, so a nested call finds nothing to leave and the exit is not sent twice.
    mouseOverView = nullptr;
    CPoint point = local;
    left->onMouseExited(point, buttons);
}

CMouseEventResult CViewContainer::onMouseExited(CPoint& where, const CButtonState& buttons)
{
    CPoint local(where.x - viewSize.left, where.y - viewSize.top);
    clearMouseOver(local, buttons);
    return kMouseEventHandled;
}

bool CViewContainer::onWheel(const CPoint& where, const float& distance, const CButtonState& buttons)
{
    const CPoint local(where.x - viewSize.left, where.y - viewSize.top);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        CView* child = *it;
        if (!child->isVisible() || !child->getMouseEnabled() || !child->getMouseableArea().pointInside(local))
            continue;
        if (child->onWheel(local, kMouseWheelAxisY, distance, buttons))
            return true;
        // As with a press, a plain view ends the search even when it ignores the wheel, while an
        // unused container lets the views beneath try.
        if (!child->asViewContainer())
            return false;
    }
    return false;
}

bool CViewContainer::attached(CView* parent)
{
    // The container attaches itself first, so its children meet a parent that is already attached;
    // if that fails they are left alone.
    if (!CView::attached(parent))
        return false;
    for (CView* child : children)
        child->attached(this);
    return true;
}

bool CViewContainer::removed(CView* parent)
{
    if (!isAttached())
        return false;
    mouseDownView = nullptr;
    mouseOverView = nullptr;
    // The reverse of attaching: children are detached while the container itself still counts as
    // attached.
    for (CView* child : children)
        child->removed(this);
    return CView::removed(parent);
}

CPoint& CViewContainer::localToFrame(CPoint& point) const
{
    // Takes a point in the container's own coordinates, as its children use them. With the corner
    // at (10, 20), (5, 5) becomes (15, 25) in the parent, and the base class continues from there.
    point.offset(viewSize.left, viewSize.top);
    return CView::localToFrame(point);
}

CPoint& CViewContainer::frameToLocal(CPoint& point) const
{
    // Undoes localToFrame in the opposite order: down to the parent's coordinates first, then the
    // container's own corner is subtracted.
    CView::frameToLocal(point);
    return point.offset(-viewSize.left, -viewSize.top);
}

}  // namespace VSTGUI
