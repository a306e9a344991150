// The previous and next arrows: one control split into a left and a right
// half. A press reports 0 on the left arrow and 1 on the right one; each
// arrow lights under the mouse on its own.
#pragma once

#include "KLVCustomControl.h"
#include "PresetBarArrows.h"

class PresetBarNudgeControl : public KLVCustomControl {
public:
    PresetBarNudgeControl(const KLVRect& rect, int32_t tag);

    // The halves, the icon boxes and the arrows from `rect`.
    void layoutArrows();

    void draw(KLVDrawContext* context) override;
    // The left button or a double click. A point on the middle line lies in
    // both halves: both arrows show pressed and the right one is reported.
    int32_t onMouseDown(KLVPoint& where, int32_t& buttons) override;
    int32_t onMouseMoved(KLVPoint& where, int32_t& buttons) override;
    int32_t onMouseUp(KLVPoint& where, int32_t& buttons) override;
    int32_t onMouseEntered(KLVPoint& where, int32_t& buttons) override;
    int32_t onMouseExited(KLVPoint& where, int32_t& buttons) override;

    bool leftPressed = false;
    bool rightPressed = false;
    bool leftHover = false;
    bool rightHover = false;
    KLVRect leftRect;   // the hit areas, edges included
    KLVRect rightRect;
    KLVRect rightIconRect;
    KLVRect leftIconRect;
    KLVArrowPolygon leftArrow;
    KLVArrowPolygon rightArrow;

private:
    int32_t trackHover(const KLVPoint& where);
};
