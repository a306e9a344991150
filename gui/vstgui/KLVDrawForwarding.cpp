/*
 * Turns engine drawing calls into calls on a toolkit context. Each function checks its context,
 * converts points, rectangles and colours to toolkit types, and makes one toolkit call. Shapes,
 * bitmaps and text are first shifted by the caller's origin; drawLine is the exception and takes
 * points that are already shifted. No state is kept here: colours, font and line width live in the
 * context, so they must be set before the drawing that uses them.
 */
#include "KLVDrawForwarding.h"

#include "CBitmap.h"
#include "CKLVBitmapWrapper.h"
#include "CKLVFontWrapper.h"
#include "KLVTypeConversion.h"

namespace Veltrane::DrawForwarding {

using VSTGUI::CDrawContext;

bool isDrawStyle(int32_t style)
{
    // Callers cast an accepted style straight to the toolkit's enum, so these constants must have
    // the same values as the toolkit's.
    return style == kKLVDrawStroked || style == kKLVDrawFilled || style == kKLVDrawFilledAndStroked;
}

void setLineWidth(CDrawContext* context, double width)
{
    if (context)
        context->setLineWidth(width);
}

void drawLine(CDrawContext* context, const KLVPoint& from, const KLVPoint& to)
{
    if (context)
        context->drawLine(toCPoint(from), toCPoint(to));
}

void drawRect(CDrawContext* context, const KLVRect& rect, int32_t style, const KLVPoint& origin)
{
    if (context && isDrawStyle(style))
        context->drawRect(toCRect(translated(rect, origin)), VSTGUI::CDrawStyle(style));
}

void drawArc(CDrawContext* context, const KLVRect& rect, float startAngle, float endAngle, int32_t style,
             const KLVPoint& origin)
{
    if (context && isDrawStyle(style))
        context->drawArc(toCRect(translated(rect, origin)), startAngle, endAngle, VSTGUI::CDrawStyle(style));
}

void drawEllipse(CDrawContext* context, const KLVRect& rect, int32_t style, const KLVPoint& origin)
{
    if (context && isDrawStyle(style))
        context->drawEllipse(toCRect(translated(rect, origin)), VSTGUI::CDrawStyle(style));
}

void drawPoint(CDrawContext* context, const KLVPoint& point, const KLVColor& color, const KLVPoint& origin)
{
    if (context)
        context->drawPoint(toCPoint(translated(point, origin)), toCColor(color));
}

void drawPolygon(CDrawContext* context, const KLVPoint* points, int32_t count, int32_t style, const KLVPoint& origin)
{
    if (!context || !points || !isDrawStyle(style))
        return;
    CDrawContext::PointList list;
    for (int32_t i = 0; i < count; ++i)
        list.push_back(toCPoint(translated(points[i], origin)));
    context->drawPolygon(list, VSTGUI::CDrawStyle(style));
}

void drawBitmap(CDrawContext* context, KLVBitmap* bitmap, const KLVRect& dest, const KLVPoint& offset, float alpha,
                const KLVPoint& origin)
{
    VSTGUI::CBitmap* image = toolkitBitmap(bitmap);
    // Only the destination moves with the origin; the offset is a position inside the image and
    // stays as given. An image without a platform bitmap has nothing to draw and is skipped.
    if (context && image && image->getPlatformBitmap())
        image->draw(context, toCRect(translated(dest, origin)), toCPoint(offset), alpha);
}

void drawString(CDrawContext* context, const char* text, const KLVRect& rect, int32_t align, const KLVPoint& origin)
{
    if (!context || !text || !context->getFont())
        return;
    // Any value other than left or right is drawn centred.
    const auto textAlign = align == kKLVAlignLeft    ? VSTGUI::kLeftText
                           : align == kKLVAlignRight ? VSTGUI::kRightText
                                                     : VSTGUI::kCenterText;
    context->drawString(text, toCRect(translated(rect, origin)), textAlign, true);
}

void setFont(CDrawContext* context, KLVFont* font)
{
    // Size 0 and style -1 tell the toolkit to use the size and style of the font description
    // itself. A font without a description leaves the context's current font in place.
    if (VSTGUI::CFontDesc* description = toolkitFont(font); context && description)
        context->setFont(description, 0, -1);
}

void setFillColor(CDrawContext* context, const KLVColor& color)
{
    if (context)
        context->setFillColor(toCColor(color));
}

void setFrameColor(CDrawContext* context, const KLVColor& color)
{
    if (context)
        context->setFrameColor(toCColor(color));
}

void setFontColor(CDrawContext* context, const KLVColor& color)
{
    if (context)
        context->setFontColor(toCColor(color));
}

void beginDraw(CDrawContext* context)
{
    if (context)
        context->beginDraw();
}

void endDraw(CDrawContext* context)
{
    if (context)
        context->endDraw();
}

}  // namespace Veltrane::DrawForwarding
