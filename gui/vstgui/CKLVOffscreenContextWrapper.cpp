#include "CKLVOffscreenContextWrapper.h"

#include "CBitmap.h"
#include "CKLVBaseControlWrapper.h"
#include "CKLVBitmapWrapper.h"
#include "KLVDrawForwarding.h"
#include "KLVTypeConversion.h"

namespace Veltrane {

namespace Draw = DrawForwarding;

void CKLVOffscreenContextWrapper::setLineWidth(double width)
{
    Draw::setLineWidth(object, width);
}

void CKLVOffscreenContextWrapper::moveTo(const KLVPoint& point)
{
    pen = Draw::translated(point, origin);
}

void CKLVOffscreenContextWrapper::lineTo(const KLVPoint& point)
{
    const KLVPoint end = Draw::translated(point, origin);
    Draw::drawLine(object, pen, end);
    pen = end;
}

void CKLVOffscreenContextWrapper::drawRect(const KLVRect& rect, int32_t style)
{
    Draw::drawRect(object, rect, style, origin);
}

void CKLVOffscreenContextWrapper::drawArc(const KLVRect& rect, float startAngle, float endAngle, int32_t style)
{
    Draw::drawArc(object, rect, startAngle, endAngle, style, origin);
}

void CKLVOffscreenContextWrapper::drawEllipse(const KLVRect& rect, int32_t style)
{
    Draw::drawEllipse(object, rect, style, origin);
}

void CKLVOffscreenContextWrapper::drawPoint(const KLVPoint& point, const KLVColor& color)
{
    Draw::drawPoint(object, point, color, origin);
}

void CKLVOffscreenContextWrapper::drawPolygon(const KLVPoint* points, int32_t count, int32_t style)
{
    Draw::drawPolygon(object, points, count, style, origin);
}

void CKLVOffscreenContextWrapper::drawBitmap(KLVBitmap* bitmap, const KLVRect& dest, const KLVPoint& offset,
                                             float alpha)
{
    Draw::drawBitmap(object, bitmap, dest, offset, alpha, origin);
}

void CKLVOffscreenContextWrapper::drawString(const char* text, const KLVRect& rect, int32_t align)
{
    Draw::drawString(object, text, rect, align, origin);
}

void CKLVOffscreenContextWrapper::setFont(KLVFont* font)
{
    Draw::setFont(object, font);
}

void CKLVOffscreenContextWrapper::setFillColor(const KLVColor& color)
{
    Draw::setFillColor(object, color);
}

void CKLVOffscreenContextWrapper::setFrameColor(const KLVColor& color)
{
    Draw::setFrameColor(object, color);
}

void CKLVOffscreenContextWrapper::setFontColor(const KLVColor& color)
{
    Draw::setFontColor(object, color);
}

void CKLVOffscreenContextWrapper::beginDraw()
{
    Draw::beginDraw(object);
}

void CKLVOffscreenContextWrapper::endDraw()
{
    Draw::endDraw(object);
}

void CKLVOffscreenContextWrapper::setOrigin(double x, double y)
{
    origin = {x, y};
}

void CKLVOffscreenContextWrapper::copyTo(KLVDrawContext* target, const KLVRect& dest)
{
    if (!object || !object->getBitmap())
        return;
    // Only a control twin's drawing context can receive the copy, and only
    // while its redraw runs; anything else is left untouched.
    CKLVBaseControlWrapper* twin = twinOfDrawContext(target);
    if (!twin || !twin->getCurrentContext())
        return;
    object->endDraw();
    object->getBitmap()->draw(twin->getCurrentContext(), toCRect(dest), VSTGUI::CPoint(0, 0), 1.0f);
}

KLVBitmap* CKLVOffscreenContextWrapper::getBitmap()
{
    if (!object || !object->getBitmap())
        return nullptr;
    VSTGUI::CBitmap* bitmap = object->getBitmap();
    bitmap->remember();
    return new CKLVBitmapWrapper(bitmap);
}

}  // namespace Veltrane
