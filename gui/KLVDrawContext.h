// Drawing for a control's draw: coordinates are those of the container that
// holds the control. A control's context draws only while that draw call
// runs; outside it every drawing operation does nothing. An offscreen context
// draws at any time, into a surface of its own.
#pragma once

#include "KLVGraphicsTypes.h"

class KLVBitmap;
class KLVFont;

class KLVDrawContext {
public:
    virtual ~KLVDrawContext() = default;
    virtual void setLineWidth(double width) = 0;
    virtual void moveTo(const KLVPoint& point) = 0;  // also outside drawing
    virtual void lineTo(const KLVPoint& point) = 0;  // the pen then stands at point
    virtual void drawRect(const KLVRect& rect, int32_t style) = 0;
    // Degrees from three o'clock, clockwise on screen.
    virtual void drawArc(const KLVRect& rect, float startAngle, float endAngle, int32_t style) = 0;
    virtual void drawEllipse(const KLVRect& rect, int32_t style) = 0;
    virtual void drawPoint(const KLVPoint& point, const KLVColor& color) = 0;
    virtual void drawPolygon(const KLVPoint* points, int32_t count, int32_t style) = 0;
    // The part of bitmap that starts at offset, into dest, with opacity alpha.
    virtual void drawBitmap(KLVBitmap* bitmap, const KLVRect& dest, const KLVPoint& offset, float alpha) = 0;
    // One line, vertically centred in rect.
    virtual void drawString(const char* text, const KLVRect& rect, int32_t align) = 0;
    virtual void setFont(KLVFont* font) = 0;  // null is ignored
    virtual void setFillColor(const KLVColor& color) = 0;
    virtual void setFrameColor(const KLVColor& color) = 0;
    virtual void setFontColor(const KLVColor& color) = 0;
    virtual void beginDraw() = 0;
    virtual void endDraw() = 0;
};

class KLVOffscreenContext : public KLVDrawContext {
public:
    virtual void remember() = 0;
    virtual void forget() = 0;
    // Added to every later coordinate; starts at (0, 0).
    virtual void setOrigin(double x, double y) = 0;
    // Into the context a control's draw received, at dest, fully opaque.
    virtual void copyTo(KLVDrawContext* target, const KLVRect& dest) = 0;
    // A new bitmap of the surface's image with count 1, owned by the caller;
    // null without a surface.
    virtual KLVBitmap* getBitmap() = 0;
};
