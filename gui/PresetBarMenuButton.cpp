#include "PresetBarMenuButton.h"

#include "KLVDrawContext.h"
#include "KLVFilmstripControls.h"
#include "KLVGuiGlobals.h"

#include <algorithm>
#include <cmath>

namespace {

// The halo of an open panel's button: the text drawn around its place, two
// pixels out, then one.
constexpr KLVPoint kGlowOffsets[] = {
    {2, 0}, {2, 2}, {0, 2}, {-2, 2}, {-2, 0}, {-2, -2}, {0, -2}, {2, -2},
    {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1},
};

// A wheel turn smaller than this counts by its size, a larger one as one notch.
constexpr float kWheelNotch = 0.1f;
constexpr double kWheelStep = 0.05;
constexpr double kFineWheelStep = 0.01;

KLVRect offsetRect(const KLVRect& rect, const KLVPoint& by)
{
    return {rect.left + by.x, rect.top + by.y, rect.right + by.x, rect.bottom + by.y};
}

}  // namespace

PresetBarMenuButton::PresetBarMenuButton(const KLVRect& rect, int32_t tag, const char* text, KLVFont* font)
    : PresetBarLabelButton(rect, tag, text, font)
{
    value = 0.0;
}

void PresetBarMenuButton::draw(KLVDrawContext* context)
{
    if (value <= 0.5 || !context) {
        PresetBarLabelButton::draw(context);
        return;
    }
    context->setFont(font);
    context->setFontColor(gColorLabelGlow);
    for (const KLVPoint& offset : kGlowOffsets)
        context->drawString(text, offsetRect(rect, offset), kKLVAlignCentre);
    context->setFontColor(gColorLabelPressed);
    context->drawString(text, rect, kKLVAlignCentre);
    setDirty();
}

PresetBarScaleMenuButton::PresetBarScaleMenuButton(const KLVRect& rect, int32_t tag, const char* text,
                                                   KLVFont* font)
    : PresetBarMenuButton(rect, tag, text, font)
{
}

int32_t PresetBarScaleMenuButton::onMouseDown(KLVPoint& where, int32_t& buttons)
{
    if (buttons & (kKLVOption | kKLVDoubleClick | kKLVCommand)) {
        zoomRequest = true;
        zoomFactor = kZoomFactorDefault;
        value = 0.0;
        notifyValueChange(*this);
        return kKLVMouseGestureDone;
    }
    zoomRequest = false;
    return PresetBarLabelButton::onMouseDown(where, buttons);
}

bool PresetBarScaleMenuButton::onWheel(KLVPoint&, float& distance, int32_t& buttons)
{
    zoomRequest = true;
    // A distance that is no number moves nothing: the factor goes on to
    // size the window.
    double notches = std::isfinite(distance) ? distance : 0.0;
    if (distance > kWheelNotch)
        notches = 1.0;
    else if (distance < -kWheelNotch)
        notches = -1.0;
    const double step = (buttons & kKLVShift) ? kFineWheelStep : kWheelStep;
    zoomFactor = std::min(kZoomFactorMax, std::max(kZoomFactorMin, zoomFactor + notches * step));
    notifyValueChange(*this);
    return true;
}

void PresetScaleControl::draw(KLVDrawContext* context)
{
    PresetBarLabelButton::draw(context);
}
