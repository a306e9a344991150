/*
 * Connects a tree of views to a platform frame. Drawing and mouse input arrive in platform pixels
 * while the views work in unzoomed coordinates, and the transform and its inverse convert between
 * the two. Changes are not drawn at once: they gather as dirty flags and in pendingInvalid until
 * idle joins them into one pixel rectangle for the platform frame, and platformDrawRect later
 * leads to drawRect. An open frame is ended by close, which also gives up a reference to the frame
 * itself.
 */
#include "CFrame.h"

#include "CBitmap.h"
#include "CDrawContext.h"

namespace VSTGUI {

namespace {

// The frame coordinates of every attached view that is marked dirty.
void collectDirty(const CViewContainer& container, CRect& region)
{
    container.forEachChild([&](CView* child) {
        // Leaving here skips everything inside the hidden child as well.
        if (!child->isVisible())
            return;
        if (child->isDirty()) {
            // The child's rectangle is in its container's coordinates, so the container, not the
            // child, converts the corner.
            CPoint topLeft = child->getViewSize().getTopLeft();
            container.localToFrame(topLeft);
            // The region is one bounding rectangle: 0, 0, 10, 10 united with 90, 90, 100, 100
            // gives 0, 0, 100, 100.
            region.unite(CRect(topLeft, child->getViewSize().getSize()));
        }
        if (const CViewContainer* inner = child->asViewContainer())
            collectDirty(*inner, region);
    });
}

}  // namespace

CFrame::CFrame(const CRect& size, VSTGUIEditorInterface* editor)
    : CViewContainer(CRect(0, 0, size.getWidth(), size.getHeight())), editor(editor)
{
}

CFrame::~CFrame()
{
    removeAll(true);
    // Null after close, so onFrameClosed is not called a second time.
    if (platformFrame) {
        platformFrame->onFrameClosed();
        platformFrame->forget();
    }
}

bool CFrame::open(void* parent, PlatformType type)
{
    // A repeated open keeps the platform frame already made.
    if (!platformFrame)
        platformFrame = IPlatformFrame::create(this, viewSize, parent, type);
    attached(nullptr);
    setDirty(true);
    return platformFrame != nullptr;
}

void CFrame::close()
{
    removeAll(true);
    removed(nullptr);
    if (platformFrame) {
        platformFrame->onFrameClosed();
        platformFrame->forget();
        platformFrame = nullptr;
    }
    // Whoever still holds the frame must not reach the editor that closed it.
    editor = nullptr;
    // Must stay last: it may delete the frame, and no member can be used after that.
    forget();
}

CRect CFrame::unzoomedSize() const
{
    // 600 by 400 pixels at scale 2 give 300 by 200.
    return transform.inverse().transform(CRect(0, 0, viewSize.getWidth(), viewSize.getHeight()));
}

void CFrame::idle()
{
    CRect region = pendingInvalid;
    // Cleared even without a platform frame. Nothing is lost by that, since open marks the whole
    // frame dirty.
    pendingInvalid = CRect();
    if (isDirty())
        region.unite(unzoomedSize());
    collectDirty(*this, region);
    if (region.isEmpty() || !platformFrame)
        return;
    // At scale 2 the region 10, 10, 20, 20 becomes the pixels 20, 20, 40, 40. The dirty flags stay
    // set here; the frame's own is cleared by drawRect.
    CRect pixels = transform.transform(region);
    pixels.bound(CRect(0, 0, viewSize.getWidth(), viewSize.getHeight()));
    platformFrame->invalidRect(pixels);
}

bool CFrame::setSize(CCoord width, CCoord height)
{
    if (width < 0 || height < 0)
        return false;
    viewSize = mouseableArea = CRect(0, 0, width, height);
    if (platformFrame)
        platformFrame->setSize(viewSize);
    setDirty(true);
    return true;
}

void CFrame::setTransform(const CGraphicsTransform& newTransform)
{
    transform = newTransform;
    setDirty(true);
}

CButtonState CFrame::getCurrentMouseButtons() const
{
    CButtonState buttons;
    if (platformFrame)
        platformFrame->getCurrentMouseButtons(buttons);
    return buttons;
}

bool CFrame::getCurrentMouseLocation(CPoint& where) const
{
    return platformFrame && platformFrame->getCurrentMousePosition(where);
}

CView* CFrame::getViewAt(const CPoint& where, const GetViewOptions& options) const
{
    return CViewContainer::getViewAt(toViewCoordinates(where), options);
}

CMouseEventResult CFrame::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    // Converted in a copy, so the caller's point stays in platform pixels.
    CPoint point = toViewCoordinates(where);
    return CViewContainer::onMouseDown(point, buttons);
}

CMouseEventResult CFrame::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    CPoint point = toViewCoordinates(where);
    return CViewContainer::onMouseUp(point, buttons);
}

CMouseEventResult CFrame::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    CPoint point = toViewCoordinates(where);
    return CViewContainer::onMouseMoved(point, buttons);
}

CMouseEventResult CFrame::onMouseExited(CPoint& where, const CButtonState& buttons)
{
    CPoint point = toViewCoordinates(where);
    return CViewContainer::onMouseExited(point, buttons);
}

bool CFrame::onWheel(const CPoint& where, const float& distance, const CButtonState& buttons)
{
    return CViewContainer::onWheel(toViewCoordinates(where), distance, buttons);
}

int32_t CFrame::onKeyDown(VstKeyCode& key)
{
    return focusView ? focusView->onKeyDown(key) : -1;
}

int32_t CFrame::onKeyUp(VstKeyCode& key)
{
    return focusView ? focusView->onKeyUp(key) : -1;
}

void CFrame::setFocusView(CView* view)
{
    if (view == focusView)
        return;
    CView* previous = focusView;
    // Stored before either view is told, so a handler that asks for the focus view already gets
    // the new one.
    focusView = view;
    if (previous)
        previous->looseFocus();
    if (focusView)
        focusView->takeFocus();
}

void CFrame::drawRect(CDrawContext* context, const CRect& updateRect)
{
    CRect local = transform.inverse().transform(updateRect);
    local.bound(unzoomedSize());
    context->saveGlobalState();
    // updateRect is in pixels, so the clip has to be set before concatTransform; afterwards the
    // same numbers would be scaled by the zoom.
    context->setClipRect(updateRect);
    context->concatTransform(transform);
    context->setGlobalAlpha(getAlphaValue());
    drawBackgroundRect(context, local);
    drawChildren(context, local);
    context->restoreGlobalState();
    setDirty(false);
}

void CFrame::setDirty(bool state)
{
    CView::setDirty(state);
}

void CFrame::invalidFrameRect(const CRect& rect)
{
    pendingInvalid.unite(rect);
}

void CFrame::platformDrawRect(CDrawContext* context, const CRect& rect)
{
    drawRect(context, rect);
}

CMouseEventResult CFrame::platformOnMouseDown(CPoint& where, const CButtonState& buttons)
{
    return onMouseDown(where, buttons);
}

CMouseEventResult CFrame::platformOnMouseMoved(CPoint& where, const CButtonState& buttons)
{
    return onMouseMoved(where, buttons);
}

CMouseEventResult CFrame::platformOnMouseUp(CPoint& where, const CButtonState& buttons)
{
    return onMouseUp(where, buttons);
}

CMouseEventResult CFrame::platformOnMouseExited(CPoint& where, const CButtonState& buttons)
{
    return onMouseExited(where, buttons);
}

bool CFrame::platformOnMouseWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                                  const CButtonState& buttons)
{
    // Only vertical wheel movement reaches the views; other axes are reported as unused.
    if (axis != kMouseWheelAxisY)
        return false;
    return onWheel(where, distance, buttons);
}

}  // namespace VSTGUI
