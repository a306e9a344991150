/*
 * Draws shapes, images and text through cairo while keeping its own copy of the drawing state.
 * Colours are set on cairo just before each operation, because fill, stroke and text differ and
 * global alpha must be included. The transform and clip are tracked beside cairo's, so changes
 * have to go through these methods for the two to agree. Saving and restoring moves both stacks
 * together, and each saved state owns a reference to its font.
 */
#include "CDrawContext.h"

#include "CBitmap.h"
#include "PangoText.h"

#include <cairo.h>

#include <cmath>
#include <numbers>

namespace VSTGUI {

CFontDesc* getDefaultFont()
{
    // The static object keeps its first reference for itself, so balanced remember and forget
    // calls never bring the count to zero and delete it.
    static CFontDesc font("Arial", 12, kNormalFace);
    return &font;
}

CDrawContext::CDrawContext(cairo_t* cairo, const CRect& surfaceRect, double scaleFactor)
    : cairo(cairo), surfaceRect(surfaceRect), scaleFactor(scaleFactor)
{
    if (scaleFactor != 1.0)
        cairo_scale(cairo, scaleFactor, scaleFactor);
    state.transform = CGraphicsTransform::scale(scaleFactor, scaleFactor);
    // The clip is kept in device pixels: a surface 100 wide at scale 2 starts with a clip 200
    // wide.
    state.clipRect = state.transform.transform(surfaceRect);
    resetDrawState();
}

CDrawContext::~CDrawContext()
{
    // States that were saved but not restored still hold their fonts.
    for (State& saved : savedStates) {
        if (saved.font)
            const_cast<CFontDesc*>(saved.font)->forget();
    }
    replaceFont(nullptr);
    cairo_destroy(cairo);
}

// The new font is remembered first, so passing the current one again cannot delete it. The casts
// are needed because counting changes the object.
void CDrawContext::replaceFont(const CFontDesc* font)
{
    if (font)
        const_cast<CFontDesc*>(font)->remember();
    if (state.font)
        const_cast<CFontDesc*>(state.font)->forget();
    state.font = font;
}

// Resets colours, alpha, line width, mode and font; the transform, the clip and the saved states
// are left alone.
void CDrawContext::resetDrawState()
{
    state.frameColor = kBlackCColor;
    state.fillColor = kWhiteCColor;
    state.fontColor = kWhiteCColor;
    state.globalAlpha = 1.0f;
    setLineWidth(1.0);
    setDrawMode(kAliasing);
    replaceFont(getDefaultFont());
}

void CDrawContext::setDrawMode(uint32_t mode)
{
    state.drawMode = mode;
    cairo_set_antialias(cairo, (mode & kAntiAliasing) ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

void CDrawContext::setLineWidth(CCoord width)
{
    state.lineWidth = width;
    cairo_set_line_width(cairo, width);
}

void CDrawContext::setFont(const CFontDesc* font, CCoord size, int32_t style)
{
    if (!font)
        return;
    // A size of 0 or less and a negative style both mean that the font's own value is kept. When
    // both are kept, the font itself is shared rather than copied.
    if (size <= 0 && style < 0) {
        replaceFont(font);
        return;
    }
    auto* adjusted = new CFontDesc(font->getName(), size > 0 ? size : font->getSize(),
                                   style >= 0 ? style : font->getStyle());
    replaceFont(adjusted);
    // replaceFont has taken its own reference, so the one from new is given back.
    adjusted->forget();
}

void CDrawContext::setGlobalAlpha(float alpha)
{
    state.globalAlpha = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha);
}

void CDrawContext::setSourceColor(const CColor& color)
{
    // Bytes become 0 to 1 and the global alpha is multiplied in: alpha 128 at a global alpha of
    // 0.5 gives about 0.25.
    cairo_set_source_rgba(cairo, color.red / 255.0, color.green / 255.0, color.blue / 255.0,
                          color.alpha / 255.0 * state.globalAlpha);
}

void CDrawContext::strokeAndFill(CDrawStyle style)
{
    if (style == kDrawFilled || style == kDrawFilledAndStroked) {
        setSourceColor(state.fillColor);
        // A plain fill would clear the path, leaving nothing for the stroke that follows.
        if (style == kDrawFilledAndStroked)
            cairo_fill_preserve(cairo);
        else
            cairo_fill(cairo);
    }
    if (style == kDrawStroked || style == kDrawFilledAndStroked) {
        setSourceColor(state.frameColor);
        cairo_stroke(cairo);
    }
}

// In integral mode a stroke of odd width sits on pixel centres and a fill on
// pixel edges, both in device pixels, so lines stay crisp at any zoom.
CPoint CDrawContext::alignPoint(const CPoint& point) const
{
    if (!integralMode())
        return point;
    double x = point.x;
    double y = point.y;
    cairo_user_to_device(cairo, &x, &y);
    // The width is judged in device pixels. Width 1 at scale 1 is odd, so x 10.3 moves to 10.5; at
    // scale 2 it is 2 pixels wide, so device x 20.6 becomes 20, which is 10 in user units.
    const bool odd = std::fmod(std::round(state.lineWidth * state.transform.scaleX), 2.0) == 1.0;
    x = std::floor(x) + (odd ? 0.5 : 0.0);
    y = std::floor(y) + (odd ? 0.5 : 0.0);
    cairo_device_to_user(cairo, &x, &y);
    return {x, y};
}

CRect CDrawContext::alignRect(const CRect& rect, bool forStroke) const
{
    if (!integralMode())
        return rect;
    double l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    cairo_user_to_device(cairo, &l, &t);
    cairo_user_to_device(cairo, &r, &b);
    // Edges are rounded, not floored. At scale 1, a stroked rectangle from 10 to 20 becomes 10.5
    // to 19.5, so a line one pixel wide covers pixels 10 to 19.
    l = std::round(l), t = std::round(t), r = std::round(r), b = std::round(b);
    if (forStroke) {
        // The stroke runs inside the rectangle's last pixel row and column.
        l += 0.5, t += 0.5, r -= 0.5, b -= 0.5;
    }
    cairo_device_to_user(cairo, &l, &t);
    cairo_device_to_user(cairo, &r, &b);
    return {l, t, r, b};
}

void CDrawContext::drawLine(const CPoint& start, const CPoint& end)
{
    const CPoint a = alignPoint(start);
    const CPoint b = alignPoint(end);
    cairo_move_to(cairo, a.x, a.y);
    cairo_line_to(cairo, b.x, b.y);
    setSourceColor(state.frameColor);
    cairo_stroke(cairo);
}

void CDrawContext::drawRect(const CRect& rect, CDrawStyle style)
{
    if (style < kDrawStroked || style > kDrawFilledAndStroked)
        return;
    // A rectangle that is both filled and stroked is aligned for the fill, so its stroke is
    // centred on the pixel edges.
    const CRect r = alignRect(rect, style == kDrawStroked);
    cairo_rectangle(cairo, r.left, r.top, r.getWidth(), r.getHeight());
    strokeAndFill(style);
}

void CDrawContext::drawArc(const CRect& rect, float startAngle, float endAngle, CDrawStyle style)
{
    if (style < kDrawStroked || style > kDrawFilledAndStroked || rect.getWidth() <= 0 || rect.getHeight() <= 0)
        return;
    const double toRadians = std::numbers::pi / 180.0;
    const double cx = (rect.left + rect.right) / 2;
    const double cy = (rect.top + rect.bottom) / 2;
    cairo_save(cairo);
    cairo_translate(cairo, cx, cy);
    // Cairo draws only circular arcs, so a unit circle is stretched to the rectangle. A width or
    // height of 0 would make this scale impossible to invert, hence the test above.
    cairo_scale(cairo, rect.getWidth() / 2, rect.getHeight() / 2);
    cairo_new_path(cairo);
    // Starting at the centre and closing the path makes a filled arc a pie slice; a stroked one is
    // just the curve.
    if (style != kDrawStroked)
        cairo_move_to(cairo, 0, 0);
    // Angles are in degrees from the positive x axis. Cairo adds full turns to an end below the
    // start, so 350 to 10 sweeps 20 degrees.
    cairo_arc(cairo, 0, 0, 1, startAngle * toRadians, endAngle * toRadians);
    if (style != kDrawStroked)
        cairo_close_path(cairo);
    cairo_restore(cairo);  // the path stays; the line width is not scaled
    strokeAndFill(style);
}

void CDrawContext::drawEllipse(const CRect& rect, CDrawStyle style)
{
    if (style < kDrawStroked || style > kDrawFilledAndStroked || rect.getWidth() <= 0 || rect.getHeight() <= 0)
        return;
    cairo_save(cairo);
    cairo_translate(cairo, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    cairo_scale(cairo, rect.getWidth() / 2, rect.getHeight() / 2);
    cairo_new_path(cairo);
    cairo_arc(cairo, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_close_path(cairo);
    // As with the arc, the scale is undone before stroking so that the outline has an even
    // thickness.
    cairo_restore(cairo);
    strokeAndFill(style);
}

void CDrawContext::drawPoint(const CPoint& point, const CColor& color)
{
    // The point covers one user unit, not one device pixel: (3.7, 2.2) fills the square from (3,
    // 2) to (4, 3).
    cairo_rectangle(cairo, std::floor(point.x), std::floor(point.y), 1, 1);
    setSourceColor(color);
    cairo_fill(cairo);
}

void CDrawContext::drawPolygon(const PointList& points, CDrawStyle style)
{
    if (style < kDrawStroked || style > kDrawFilledAndStroked || points.empty())
        return;
    cairo_new_path(cairo);
    for (const CPoint& p : points) {
        const CPoint a = alignPoint(p);
        // With no current point after the new path, the first call only sets the start.
        cairo_line_to(cairo, a.x, a.y);
    }
    cairo_close_path(cairo);
    strokeAndFill(style);
}

void CDrawContext::drawBitmap(CBitmap* bitmap, const CRect& dest, const CPoint& offset, float alpha)
{
    if (!bitmap || !bitmap->getPlatformBitmap() || dest.isEmpty())
        return;
    IPlatformBitmap* image = bitmap->getPlatformBitmap();
    const double imageScale = image->getScaleFactor() > 0 ? image->getScaleFactor() : 1.0;
    cairo_save(cairo);
    // The clip keeps neighbouring filmstrip frames out of the destination.
    cairo_rectangle(cairo, dest.left, dest.top, dest.getWidth(), dest.getHeight());
    cairo_clip(cairo);
    // Moves the image so that offset lands on the corner of dest. With dest.top 10 and offset.y
    // 120, the shift is -110 and image row 120 appears at 10.
    cairo_translate(cairo, dest.left - offset.x, dest.top - offset.y);
    // Shrinks image pixels to drawing units. It follows the translation, so offset is counted in
    // units and not in image pixels.
    if (imageScale != 1.0)
        cairo_scale(cairo, 1.0 / imageScale, 1.0 / imageScale);
    cairo_set_source_surface(cairo, image->getSurface(), 0, 0);
    // The filter belongs to the source pattern, so it can be set only after the surface has become
    // the source.
    cairo_pattern_set_filter(cairo_get_source(cairo), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cairo, double(alpha) * state.globalAlpha);
    cairo_restore(cairo);
}

void CDrawContext::drawString(const char* text, const CRect& rect, CHoriTxtAlign align, bool antialias)
{
    if (!text || !state.font)
        return;
    const PangoText::Metrics metrics = PangoText::measure(cairo, *state.font, text);
    double x = rect.left;
    // Any value other than left or right is centred.
    if (align == kRightText)
        x = rect.right - metrics.width;
    else if (align != kLeftText)
        x = rect.left + (rect.getWidth() - metrics.width) / 2;
    // Centres the capital letters rather than the whole line height. In a rectangle from 0 to 20
    // with capitals 8 high, the baseline is at 14, leaving 6 above and below.
    const double baseline = rect.top + (rect.getHeight() + metrics.capHeight) / 2;
    setSourceColor(state.fontColor);
    PangoText::show(cairo, *state.font, text, CPoint(x, baseline), antialias);
}

CCoord CDrawContext::getStringWidth(const char* text)
{
    if (!text || !state.font)
        return 0;
    return PangoText::measure(cairo, *state.font, text).width;
}

void CDrawContext::endDraw()
{
    cairo_surface_flush(cairo_get_target(cairo));
}

void CDrawContext::saveGlobalState()
{
    // The copied state holds the same font pointer, so it needs a reference of its own.
    if (state.font)
        const_cast<CFontDesc*>(state.font)->remember();
    savedStates.push_back(state);
    cairo_save(cairo);
}

void CDrawContext::restoreGlobalState()
{
    // An extra restore is ignored before it reaches cairo, whose context would otherwise enter an
    // error state.
    if (savedStates.empty())
        return;
    // The current font's reference is dropped before the assignment overwrites the pointer.
    replaceFont(nullptr);
    state = savedStates.back();  // takes over the reference saved with it
    savedStates.pop_back();
    cairo_restore(cairo);
}

void CDrawContext::setClipRect(const CRect& rect)
{
    // The rectangle is turned into device pixels so that the tracked clip stays valid when the
    // transform changes later. Cairo's clip can only shrink; widening it again takes a restore.
    CRect device = state.transform.transform(rect);
    device.bound(state.clipRect);
    state.clipRect = device;
    cairo_rectangle(cairo, rect.left, rect.top, rect.getWidth(), rect.getHeight());
    cairo_clip(cairo);
}

void CDrawContext::getClipRect(CRect& rect) const
{
    // The answer is in current user units, so it changes with the transform even when the clip
    // does not.
    rect = state.transform.inverse().transform(state.clipRect);
}

void CDrawContext::concatTransform(const CGraphicsTransform& transform)
{
    // Translating before scaling means a point is scaled first and then moved: with scale 2 and dx
    // 10, x 5 lands at 20. The tracked transform must be updated along with cairo's, since
    // clipping and line alignment use it.
    cairo_translate(cairo, transform.dx, transform.dy);
    cairo_scale(cairo, transform.scaleX, transform.scaleY);
    state.transform = state.transform * transform;
}

}  // namespace VSTGUI
