#include "CKLVBaseControlWrapper.h"

#include "CFrame.h"
#include "CKLVOffscreenContextWrapper.h"
#include "KLVBaseControl.h"
#include "KLVDrawForwarding.h"
#include "KLVEditorAccess.h"
#include "KLVMasterGraphicalEngine.h"
#include "KLVTypeConversion.h"

#include <cstring>

namespace Veltrane {

namespace Draw = DrawForwarding;

namespace {

constexpr KLVPoint kNoOrigin{0, 0};

}  // namespace

CKLVBaseControlWrapper::CKLVBaseControlWrapper(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener,
                                               int32_t tag)
    : CControl(size, listener, tag, nullptr)
{
}

CKLVBaseControlWrapper::~CKLVBaseControlWrapper()
{
    if (ownedControl) {
        ownedControl->engineView = nullptr;
        delete ownedControl;
        ownedControl = nullptr;
        eventControl = nullptr;
    }
}

void CKLVBaseControlWrapper::takeControl(KLVBaseControl* control)
{
    ownedControl = eventControl = control;
    drawingContext = nullptr;
    pen = {control->rect.left, control->rect.top};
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
    drawingContext = context;
    if (eventControl)
        eventControl->draw(this);
    drawingContext = nullptr;
    CControl::setDirty(false);
}

VSTGUI::CMouseEventResult CKLVBaseControlWrapper::forwardMouse(int32_t (KLVBaseControl::*handler)(KLVPoint&, int32_t&),
                                                               const VSTGUI::CPoint& where,
                                                               const VSTGUI::CButtonState& buttons)
{
    if (!eventControl)
        return VSTGUI::kMouseEventNotHandled;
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
    const int32_t answer = eventControl->onMouseDown(point, word);
    // The host hears of every press on a host parameter's control. Only the
    // AAX editor acts on the report; every other engine leaves it empty.
    if (eventControl && eventControl->hostParameter) {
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
    if (eventControl)
        value = float(eventControl->value);
    if (getListener())
        getListener()->valueChanged(this);
}

void CKLVBaseControlWrapper::setTooltip(const char* text)
{
    if (text)
        setAttribute(VSTGUI::kCViewTooltipAttribute, uint32_t(std::strlen(text) + 1), text);
}

void CKLVBaseControlWrapper::setBackColor(const KLVColor&) {}

void CKLVBaseControlWrapper::setValue(double newValue)
{
    CControl::setValue(float(newValue));
    CControl::setDirty(true);
}

void CKLVBaseControlWrapper::setViewSize(const KLVRect& rect)
{
    setMouseableArea(toCRect(rect));
    CControl::setViewSize(toCRect(rect), true);
}

bool CKLVBaseControlWrapper::isAttached()
{
    return CControl::isAttached();
}

KLVOffscreenContext* CKLVBaseControlWrapper::createOffscreenContext(double width, double height)
{
    VSTGUI::COffscreenContext* surface = nullptr;
    if (VSTGUI::CFrame* frame = frameOfListener(getListener()); frame && width >= 1.0 && height >= 1.0) {
        if (VSTGUI::IPlatformFrame* platform = frame->getPlatformFrame())
            surface = platform->createOffscreenContext(width, height, 1.0);
    }
    return new CKLVOffscreenContextWrapper(surface);
}

// --- KLVDrawContext ---

void CKLVBaseControlWrapper::setLineWidth(double width)
{
    Draw::setLineWidth(drawingContext, width);
}

void CKLVBaseControlWrapper::moveTo(const KLVPoint& point)
{
    pen = point;
}

void CKLVBaseControlWrapper::lineTo(const KLVPoint& point)
{
    Draw::drawLine(drawingContext, pen, point);
    pen = point;
}

void CKLVBaseControlWrapper::drawRect(const KLVRect& rect, int32_t style)
{
    Draw::drawRect(drawingContext, rect, style, kNoOrigin);
}

void CKLVBaseControlWrapper::drawArc(const KLVRect& rect, float startAngle, float endAngle, int32_t style)
{
    Draw::drawArc(drawingContext, rect, startAngle, endAngle, style, kNoOrigin);
}

void CKLVBaseControlWrapper::drawEllipse(const KLVRect& rect, int32_t style)
{
    Draw::drawEllipse(drawingContext, rect, style, kNoOrigin);
}

void CKLVBaseControlWrapper::drawPoint(const KLVPoint& point, const KLVColor& color)
{
    Draw::drawPoint(drawingContext, point, color, kNoOrigin);
}

void CKLVBaseControlWrapper::drawPolygon(const KLVPoint* points, int32_t count, int32_t style)
{
    Draw::drawPolygon(drawingContext, points, count, style, kNoOrigin);
}

void CKLVBaseControlWrapper::drawBitmap(KLVBitmap* bitmap, const KLVRect& dest, const KLVPoint& offset, float alpha)
{
    Draw::drawBitmap(drawingContext, bitmap, dest, offset, alpha, kNoOrigin);
}

void CKLVBaseControlWrapper::drawString(const char* text, const KLVRect& rect, int32_t align)
{
    Draw::drawString(drawingContext, text, rect, align, kNoOrigin);
}

void CKLVBaseControlWrapper::setFont(KLVFont* font)
{
    Draw::setFont(drawingContext, font);
}

void CKLVBaseControlWrapper::setFillColor(const KLVColor& color)
{
    Draw::setFillColor(drawingContext, color);
}

void CKLVBaseControlWrapper::setFrameColor(const KLVColor& color)
{
    Draw::setFrameColor(drawingContext, color);
}

void CKLVBaseControlWrapper::setFontColor(const KLVColor& color)
{
    Draw::setFontColor(drawingContext, color);
}

void CKLVBaseControlWrapper::beginDraw()
{
    Draw::beginDraw(drawingContext);
}

void CKLVBaseControlWrapper::endDraw()
{
    Draw::endDraw(drawingContext);
}

}  // namespace Veltrane
