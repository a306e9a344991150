// The preset bar's buttons that open a drop-down panel. While the bar keeps
// the value above 0.5 (its panel is shown) the text glows. The zoom
// percentage also changes the zoom by the wheel and resets it to 100 % by a
// double click or a click with the primary modifier or Option: it then
// reports with zoomRequest set, asking the bar to apply zoomFactor rather
// than to open its panel.
#pragma once

#include "KLVGlobalOptions.h"
#include "PresetBarLabelButton.h"

// The zoom factors the bar's controls offer: the zoom option's percentages.
inline constexpr double kZoomFactorMin = kMinZoomPercent / 100.0;
inline constexpr double kZoomFactorMax = kMaxZoomPercent / 100.0;
inline constexpr double kZoomFactorDefault = kDefaultZoomPercent / 100.0;

class PresetBarMenuButton : public PresetBarLabelButton {
public:
    // Starts at 0: its panel is not shown.
    PresetBarMenuButton(const KLVRect& rect, int32_t tag, const char* text, KLVFont* font);

    void draw(KLVDrawContext* context) override;
};

class PresetBarScaleMenuButton : public PresetBarMenuButton {
public:
    PresetBarScaleMenuButton(const KLVRect& rect, int32_t tag, const char* text, KLVFont* font);

    // A reset answers kKLVMouseGestureDone: the press wants no more events.
    int32_t onMouseDown(KLVPoint& where, int32_t& buttons) override;
    // A notch is 5 %, 1 % with Shift, within 70 % to 400 %; the value stays.
    bool onWheel(KLVPoint& where, float& distance, int32_t& buttons) override;

    double zoomFactor = kZoomFactorDefault;
    bool zoomRequest = false;
};

// The zoom panel's percentage: it acts as the bar's, but draws without the
// glow.
class PresetScaleControl : public PresetBarScaleMenuButton {
public:
    using PresetBarScaleMenuButton::PresetBarScaleMenuButton;

    void draw(KLVDrawContext* context) override;
};
