// The engine-neutral drawing operations on a toolkit context, shared by the
// control twin (origin 0, 0) and the offscreen context (its own origin). A
// null context draws nothing; shapes draw only in styles 0, 1 and 2.
#pragma once

#include "CDrawContext.h"
#include "KLVGraphicsTypes.h"

class KLVBitmap;
class KLVFont;

namespace Veltrane::DrawForwarding {

bool isDrawStyle(int32_t style);

void setLineWidth(VSTGUI::CDrawContext* context, double width);
void drawLine(VSTGUI::CDrawContext* context, const KLVPoint& from, const KLVPoint& to);
void drawRect(VSTGUI::CDrawContext* context, const KLVRect& rect, int32_t style, const KLVPoint& origin);
void drawArc(VSTGUI::CDrawContext* context, const KLVRect& rect, float startAngle, float endAngle, int32_t style,
             const KLVPoint& origin);
void drawEllipse(VSTGUI::CDrawContext* context, const KLVRect& rect, int32_t style, const KLVPoint& origin);
void drawPoint(VSTGUI::CDrawContext* context, const KLVPoint& point, const KLVColor& color, const KLVPoint& origin);
void drawPolygon(VSTGUI::CDrawContext* context, const KLVPoint* points, int32_t count, int32_t style,
                 const KLVPoint& origin);
void drawBitmap(VSTGUI::CDrawContext* context, KLVBitmap* bitmap, const KLVRect& dest, const KLVPoint& offset,
                float alpha, const KLVPoint& origin);
void drawString(VSTGUI::CDrawContext* context, const char* text, const KLVRect& rect, int32_t align,
                const KLVPoint& origin);
void setFont(VSTGUI::CDrawContext* context, KLVFont* font);
void setFillColor(VSTGUI::CDrawContext* context, const KLVColor& color);
void setFrameColor(VSTGUI::CDrawContext* context, const KLVColor& color);
void setFontColor(VSTGUI::CDrawContext* context, const KLVColor& color);
void beginDraw(VSTGUI::CDrawContext* context);
void endDraw(VSTGUI::CDrawContext* context);

inline KLVPoint translated(const KLVPoint& point, const KLVPoint& origin)
{
    return {point.x + origin.x, point.y + origin.y};
}

inline KLVRect translated(const KLVRect& rect, const KLVPoint& origin)
{
    return {rect.left + origin.x, rect.top + origin.y, rect.right + origin.x, rect.bottom + origin.y};
}

}  // namespace Veltrane::DrawForwarding
