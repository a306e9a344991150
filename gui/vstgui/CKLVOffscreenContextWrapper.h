// The engine's KLVOffscreenContext: a counted drawing surface that a control
// can draw into at any time and copy into its own drawing while it is
// redrawn. Every coordinate is shifted by the origin. Without a surface
// (made with no frame, or smaller than one pixel) nothing is drawn, while
// the pen and the counts still work.
#pragma once

#include "CKLVCountedWrapper.h"
#include "COffscreenContext.h"
#include "KLVDrawContext.h"

namespace Veltrane {

class CKLVOffscreenContextWrapper : public CKLVCountedWrapper<KLVOffscreenContext, VSTGUI::COffscreenContext> {
public:
    // Takes over the creation reference of `offscreen` (which may be null).
    explicit CKLVOffscreenContextWrapper(VSTGUI::COffscreenContext* offscreen) : CKLVCountedWrapper(offscreen) {}

    void setLineWidth(double width) override;
    void moveTo(const KLVPoint& point) override;
    void lineTo(const KLVPoint& point) override;
    void drawRect(const KLVRect& rect, int32_t style) override;
    void drawArc(const KLVRect& rect, float startAngle, float endAngle, int32_t style) override;
    void drawEllipse(const KLVRect& rect, int32_t style) override;
    void drawPoint(const KLVPoint& point, const KLVColor& color) override;
    void drawPolygon(const KLVPoint* points, int32_t count, int32_t style) override;
    void drawBitmap(KLVBitmap* bitmap, const KLVRect& dest, const KLVPoint& offset, float alpha) override;
    void drawString(const char* text, const KLVRect& rect, int32_t align) override;
    void setFont(KLVFont* font) override;
    void setFillColor(const KLVColor& color) override;
    void setFrameColor(const KLVColor& color) override;
    void setFontColor(const KLVColor& color) override;
    void beginDraw() override;
    void endDraw() override;

    void setOrigin(double x, double y) override;
    void copyTo(KLVDrawContext* target, const KLVRect& dest) override;
    KLVBitmap* getBitmap() override;

    VSTGUI::COffscreenContext* getOffscreen() const { return object; }
    const KLVPoint& getPen() const { return pen; }

protected:
    ~CKLVOffscreenContextWrapper() override = default;  // the last forget deletes it

private:
    KLVPoint origin;
    KLVPoint pen;  // already shifted by the origin of the time it was set
};

}  // namespace Veltrane
