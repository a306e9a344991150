/*
 * Carries traffic both ways between a toolkit view and the control it owns. Toolkit events arrive
 * here, are turned into the control's own point and button types and reach its handlers through
 * eventControl; the control answers by drawing into this object or by calling valueChanged, which
 * passes the value on to the listener. takeControl has to run first: until then mouse events count
 * as not handled and a redraw paints nothing.
 */
#include "CKLVBaseControlWrapper.h"

#include "CFrame.h"
#include "CKLVOffscreenContextWrapper.h"
#include "KLVBaseControl.h"
#include "KLVBuildMouseDownReport.h"
#include "KLVEditorAccess.h"
#include "KLVMasterGraphicalEngine.h"
#include "KLVTwinViews.h"
#include "KLVTypeConversion.h"

namespace Veltrane {

CKLVBaseControlWrapper::CKLVBaseControlWrapper(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener,
                                               int32_t tag)
    : CControl(size, listener, tag, nullptr)
{
}

CKLVBaseControlWrapper::~CKLVBaseControlWrapper()
{
    // The control goes first, while this twin is still whole; clearing eventControl then keeps
    // later calls from reaching the deleted control.
    releaseTwinControl(ownedControl);
    eventControl = nullptr;
}

void CKLVBaseControlWrapper::takeControl(KLVBaseControl* control)
{
    // Both pointers name the same control: ownedControl is for the release, eventControl for
    // everything else. The argument must not be null, as its rect is read below.
    ownedControl = eventControl = control;
    drawingContext = nullptr;
    setPen({control->rect.left, control->rect.top});
}

CKLVBaseControlWrapper* twinOfDrawContext(KLVDrawContext* context)
{
    return dynamic_cast<CKLVBaseControlWrapper*>(context);
}

// --- toolkit side ---

void CKLVBaseControlWrapper::draw(VSTGUI::CDrawContext* context)
{
    if (!context)
        return;
    // Antialiased, at the exact coordinates rather than whole pixels.
    context->setDrawMode(VSTGUI::kAntiAliasing | VSTGUI::kNonIntegralMode);
    // Set just for this call: the control's drawing is forwarded to this context, which the
    // toolkit lends for the redraw only.
    drawingContext = context;
    if (eventControl)
        eventControl->draw(this);
    drawingContext = nullptr;
    // Cleared last, so a dirty flag raised on this twin while drawing goes too.
    CControl::setDirty(false);
}

VSTGUI::CMouseEventResult CKLVBaseControlWrapper::forwardMouse(int32_t (KLVBaseControl::*handler)(KLVPoint&, int32_t&),
                                                               const VSTGUI::CPoint& where,
                                                               const VSTGUI::CButtonState& buttons)
{
    if (!eventControl)
        return VSTGUI::kMouseEventNotHandled;
    // The handler gets copies, so what it writes into them does not reach the toolkit.
    KLVPoint point = toKLVPoint(where);
    int32_t word = buttons.getButtonState() & kButtonWordMask;
    // Only a plain "handled" keeps the press; an answer of 3 thus ends it.
    return (eventControl->*handler)(point, word) == kKLVMouseHandled ? VSTGUI::kMouseEventHandled
                                                                     : VSTGUI::kMouseEventNotHandled;
}

VSTGUI::CMouseEventResult CKLVBaseControlWrapper::onMouseDown(VSTGUI::CPoint& where,
                                                              const VSTGUI::CButtonState& buttons)
{
    if (!eventControl)
        return VSTGUI::kMouseEventNotHandled;
    KLVPoint point = toKLVPoint(where);
    int32_t word = buttons.getButtonState() & kButtonWordMask;
    // Not done through forwardMouse, because the report below has to come between the handler and
    // the answer.
    const int32_t answer = eventControl->onMouseDown(point, word);
    // The host hears of every press on a host parameter's control, in the
    // builds that report one, whatever the control answered.
    if (eventControl && eventControl->hostParameter && buildReportsParameterMouseDown()) {
        if (KLVMasterGraphicalEngine* engine = engineOfListener(getListener()))
            engine->reportParameterMouseDown(getTag(), word);
    }
    return answer == kKLVMouseHandled ? VSTGUI::kMouseEventHandled : VSTGUI::kMouseEventNotHandled;
}

VSTGUI::CMouseEventResult CKLVBaseControlWrapper::onMouseUp(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons)
{
    return forwardMouse(&KLVBaseControl::onMouseUp, where, buttons);
}

VSTGUI::CMouseEventResult CKLVBaseControlWrapper::onMouseMoved(VSTGUI::CPoint& where,
                                                               const VSTGUI::CButtonState& buttons)
{
    return forwardMouse(&KLVBaseControl::onMouseMoved, where, buttons);
}

VSTGUI::CMouseEventResult CKLVBaseControlWrapper::onMouseEntered(VSTGUI::CPoint& where,
                                                                 const VSTGUI::CButtonState& buttons)
{
    return forwardMouse(&KLVBaseControl::onMouseEntered, where, buttons);
}

VSTGUI::CMouseEventResult CKLVBaseControlWrapper::onMouseExited(VSTGUI::CPoint& where,
                                                                const VSTGUI::CButtonState& buttons)
{
    return forwardMouse(&KLVBaseControl::onMouseExited, where, buttons);
}

bool CKLVBaseControlWrapper::onWheel(const VSTGUI::CPoint& where, const float& distance,
                                     const VSTGUI::CButtonState& buttons)
{
    if (!eventControl)
        return false;
    KLVPoint point = toKLVPoint(where);
    float wheelDistance = distance;
    int32_t word = buttons.getButtonState() & kButtonWordMask;
    return eventControl->onWheel(point, wheelDistance, word);
}

// --- KLVEngineView ---

void CKLVBaseControlWrapper::setDirty()
{
    CControl::setDirty(true);
}

void CKLVBaseControlWrapper::valueChanged()
{
    // Copied before the listener is called, as it receives this twin and can read the value from
    // it; the control's double is narrowed to float.
    if (eventControl)
        value = float(eventControl->value);
    if (getListener())
        getListener()->valueChanged(this);
}

void CKLVBaseControlWrapper::setTooltip(const char* text)
{
    setTwinTooltip(*this, text);
}

void CKLVBaseControlWrapper::setBackColor(const KLVColor&) {}

void CKLVBaseControlWrapper::setValue(double newValue)
{
    // Changes the toolkit's value only; the control's own value stays as it is.
    CControl::setValue(float(newValue));
    CControl::setDirty(true);
}

void CKLVBaseControlWrapper::setViewSize(const KLVRect& rect)
{
    setTwinViewSize(*this, rect);
}

bool CKLVBaseControlWrapper::isAttached()
{
    // Without the class name this would call itself without end.
    return CControl::isAttached();
}

KLVOffscreenContext* CKLVBaseControlWrapper::createOffscreenContext(double width, double height)
{
    VSTGUI::COffscreenContext* surface = nullptr;
    // A surface needs a frame and at least 1 by 1: a width of 0.5 skips the request. The caller
    // gets a new wrapper all the same, never null, and it then holds a null surface.
    if (VSTGUI::CFrame* frame = frameOfListener(getListener()); frame && width >= 1.0 && height >= 1.0) {
        if (VSTGUI::IPlatformFrame* platform = frame->getPlatformFrame())
            surface = platform->createOffscreenContext(width, height, 1.0);
    }
    return new CKLVOffscreenContextWrapper(surface);
}

}  // namespace Veltrane
