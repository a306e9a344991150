// The engine-neutral drawing operations on a toolkit context, shared by the
// control twin (origin 0, 0) and the offscreen context (its own origin). A
// null context draws nothing; shapes draw only in styles 0, 1 and 2.
#pragma once

#include "CDrawContext.h"
#include "KLVGraphicsTypes.h"

class KLVBitmap;
class KLVFont;

namespace Veltrane::DrawForwarding {

// True for the three known styles; the shape functions draw nothing for any other value.
bool isDrawStyle(int32_t style);

void setLineWidth(VSTGUI::CDrawContext* context, double width);
// Takes no origin: both points must already be shifted, as the pen of KLVForwardedDrawing is.
// Shifting them here as well would apply the origin twice.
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

// Adds the origin to a point: (5, 7) with origin (10, 20) gives (15, 27).
inline KLVPoint translated(const KLVPoint& point, const KLVPoint& origin)
{
    return {point.x + origin.x, point.y + origin.y};
}

// Moves all four edges by the origin, so width and height stay the same: (0, 0, 100, 20) with
// origin (10, 20) gives (10, 20, 110, 40).
inline KLVRect translated(const KLVRect& rect, const KLVPoint& origin)
{
    return {rect.left + origin.x, rect.top + origin.y, rect.right + origin.x, rect.bottom + origin.y};
}

}  // namespace Veltrane::DrawForwarding

namespace Veltrane {

// KLVDrawContext (or an interface derived from it) implemented on a toolkit
// context: `Derived` answers drawTarget(), the context of the moment (null:
// nothing is drawn), and drawOrigin(), the shift applied to every coordinate.
template <typename Interface, typename Derived>
class KLVForwardedDrawing : public Interface {
public:
    // The pen in context coordinates, with the origin already added.
    const KLVPoint& getPen() const { return pen; }
    // Stores the point as it is, without adding the origin, so a value from getPen can be put back
    // unchanged. moveTo is the one that takes unshifted coordinates.
    void setPen(const KLVPoint& point) { pen = point; }

    void setLineWidth(double width) override { DrawForwarding::setLineWidth(target(), width); }
    // Needs no context: the pen moves even while drawTarget() gives null.
    void moveTo(const KLVPoint& point) override { pen = DrawForwarding::translated(point, origin()); }
    // Draws from the pen to the shifted point and leaves the pen there, so calls chain into a
    // connected line. With origin (10, 20), moveTo (0, 0) and lineTo (5, 0) draw from (10, 20) to
    // (15, 20). The pen moves even when there is no context to draw on.
    void lineTo(const KLVPoint& point) override
    {
        const KLVPoint end = DrawForwarding::translated(point, origin());
        DrawForwarding::drawLine(target(), pen, end);
        pen = end;
    }
    void drawRect(const KLVRect& rect, int32_t style) override
    {
        DrawForwarding::drawRect(target(), rect, style, origin());
    }
    void drawArc(const KLVRect& rect, float startAngle, float endAngle, int32_t style) override
    {
        DrawForwarding::drawArc(target(), rect, startAngle, endAngle, style, origin());
    }
    void drawEllipse(const KLVRect& rect, int32_t style) override
    {
        DrawForwarding::drawEllipse(target(), rect, style, origin());
    }
    void drawPoint(const KLVPoint& point, const KLVColor& color) override
    {
        DrawForwarding::drawPoint(target(), point, color, origin());
    }
    void drawPolygon(const KLVPoint* points, int32_t count, int32_t style) override
    {
        DrawForwarding::drawPolygon(target(), points, count, style, origin());
    }
    void drawBitmap(KLVBitmap* bitmap, const KLVRect& dest, const KLVPoint& offset, float alpha) override
    {
        DrawForwarding::drawBitmap(target(), bitmap, dest, offset, alpha, origin());
    }
    void drawString(const char* text, const KLVRect& rect, int32_t align) override
    {
        DrawForwarding::drawString(target(), text, rect, align, origin());
    }
    void setFont(KLVFont* font) override { DrawForwarding::setFont(target(), font); }
    void setFillColor(const KLVColor& color) override { DrawForwarding::setFillColor(target(), color); }
    void setFrameColor(const KLVColor& color) override { DrawForwarding::setFrameColor(target(), color); }
    void setFontColor(const KLVColor& color) override { DrawForwarding::setFontColor(target(), color); }
    // beginDraw and endDraw each ask for the target anew, so Derived has to give the same context
    // for both if the pair is to match.
    void beginDraw() override { DrawForwarding::beginDraw(target()); }
    void endDraw() override { DrawForwarding::endDraw(target()); }

private:
    // The cast is resolved at compile time, so Derived must be the class that inherits from this
    // template, and drawTarget() and drawOrigin() must be const and accessible from here. Both are
    // asked again on each call and nothing is cached, so a context that changes or goes away
    // between two calls is noticed.
    VSTGUI::CDrawContext* target() const { return static_cast<const Derived*>(this)->drawTarget(); }
    KLVPoint origin() const { return static_cast<const Derived*>(this)->drawOrigin(); }

    KLVPoint pen;  // already shifted by the origin of the time it was set
};

}  // namespace Veltrane
