// Drawing on a cairo surface. Coordinates are the current user coordinates:
// containers move the origin to their top-left corner and the frame scales
// everything by its zoom. Colours, line width, font, draw mode, global alpha,
// clip and transform form the state that saveGlobalState keeps.
#pragma once

#include "CBaseObject.h"
#include "CColor.h"
#include "CFontDesc.h"
#include "CGeometry.h"
#include "CGraphicsTransform.h"

#include <vector>

struct _cairo;

namespace VSTGUI {

class CBitmap;

enum CDrawStyle : int32_t {
    kDrawStroked = 0,
    kDrawFilled = 1,
    kDrawFilledAndStroked = 2,
};

enum CDrawModeFlags : uint32_t {
    kAliasing = 0,
    kAntiAliasing = 1,
    // Coordinates are used as they are; without it, shapes snap to whole
    // pixels and one-pixel lines to pixel centres.
    kNonIntegralMode = 0xF0000000,
};

enum CHoriTxtAlign : int32_t {
    kLeftText = 0,
    kCenterText = 1,
    kRightText = 2,
};

class CDrawContext : public CBaseObject {
public:
    using PointList = std::vector<CPoint>;

    // Takes over `cairo`; `surfaceRect` is the drawable area in user units.
    CDrawContext(_cairo* cairo, const CRect& surfaceRect, double scaleFactor = 1.0);
    ~CDrawContext() override;
    CDrawContext(const CDrawContext&) = delete;
    CDrawContext& operator=(const CDrawContext&) = delete;

    void setDrawMode(uint32_t mode);
    uint32_t getDrawMode() const { return state.drawMode; }
    void setLineWidth(CCoord width);
    CCoord getLineWidth() const { return state.lineWidth; }
    void setFrameColor(const CColor& color) { state.frameColor = color; }
    const CColor& getFrameColor() const { return state.frameColor; }
    void setFillColor(const CColor& color) { state.fillColor = color; }
    const CColor& getFillColor() const { return state.fillColor; }
    void setFontColor(const CColor& color) { state.fontColor = color; }
    const CColor& getFontColor() const { return state.fontColor; }
    // Size 0 and style -1 keep the description's own size and style.
    void setFont(const CFontDesc* font, CCoord size = 0, int32_t style = -1);
    const CFontDesc* getFont() const { return state.font; }
    void setGlobalAlpha(float alpha);
    float getGlobalAlpha() const { return state.globalAlpha; }

    void drawLine(const CPoint& start, const CPoint& end);
    void drawRect(const CRect& rect, CDrawStyle style = kDrawStroked);
    // Angles in degrees from the positive x axis (three o'clock), growing
    // clockwise on screen; the arc runs clockwise from start to end. Filled
    // arcs are pie slices.
    void drawArc(const CRect& rect, float startAngle, float endAngle, CDrawStyle style = kDrawStroked);
    void drawEllipse(const CRect& rect, CDrawStyle style = kDrawStroked);
    void drawPoint(const CPoint& point, const CColor& color);
    void drawPolygon(const PointList& points, CDrawStyle style = kDrawStroked);
    void drawBitmap(CBitmap* bitmap, const CRect& dest, const CPoint& offset = CPoint(), float alpha = 1.0f);
    // One line of text in the current font, centred vertically by the font's
    // cap height and aligned horizontally inside `rect`.
    void drawString(const char* text, const CRect& rect, CHoriTxtAlign align = kCenterText, bool antialias = true);
    CCoord getStringWidth(const char* text);

    void beginDraw() {}
    void endDraw();

    void saveGlobalState();
    void restoreGlobalState();
    // Resets colours, line width, font, draw mode and global alpha to the
    // start values; clip and transform stay.
    void resetDrawState();
    // Narrows the clip to `rect` (user coordinates).
    void setClipRect(const CRect& rect);
    void getClipRect(CRect& rect) const;
    // Later coordinates pass through `transform` before the current one.
    void concatTransform(const CGraphicsTransform& transform);
    const CGraphicsTransform& getCurrentTransform() const { return state.transform; }

    const CRect& getSurfaceRect() const { return surfaceRect; }
    double getScaleFactor() const { return scaleFactor; }
    _cairo* getCairo() const { return cairo; }

private:
    struct State {
        CColor frameColor = kBlackCColor;
        CColor fillColor = kWhiteCColor;
        CColor fontColor = kWhiteCColor;
        CCoord lineWidth = 1.0;
        const CFontDesc* font = nullptr;
        uint32_t drawMode = kAliasing;
        float globalAlpha = 1.0f;
        CRect clipRect;  // device pixels
        CGraphicsTransform transform;
    };

    void setSourceColor(const CColor& color);
    void strokeAndFill(CDrawStyle style);
    CRect alignRect(const CRect& rect, bool forStroke) const;
    CPoint alignPoint(const CPoint& point) const;
    bool integralMode() const { return (state.drawMode & kNonIntegralMode) != kNonIntegralMode; }
    void replaceFont(const CFontDesc* font);

    _cairo* cairo;
    CRect surfaceRect;
    double scaleFactor;
    State state;
    std::vector<State> savedStates;
};

}  // namespace VSTGUI
