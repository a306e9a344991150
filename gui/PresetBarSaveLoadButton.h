// A store or recall button of the memory slots A and B: an arrow that lights
// in the store or the recall colour under the mouse. Every left press reports
// the unchanged value 0.5; the bar tells store from recall by the tag.
#pragma once

#include "KLVCustomControl.h"
#include "PresetBarArrows.h"

class PresetBarSaveLoadButton : public KLVCustomControl {
public:
    PresetBarSaveLoadButton(const KLVRect& rect, int32_t tag, bool isSave);

    void draw(KLVDrawContext* context) override;
    int32_t onMouseDown(KLVPoint& where, int32_t& buttons) override;
    int32_t onMouseUp(KLVPoint& where, int32_t& buttons) override;
    int32_t onMouseEntered(KLVPoint& where, int32_t& buttons) override;
    // Leaving lets go of a press.
    int32_t onMouseExited(KLVPoint& where, int32_t& buttons) override;

    bool pressed = false;
    bool hover = false;
    bool isSave;
    // A right-pointing arrow in the middle of the rectangle, laid out once.
    KLVArrowPolygon arrow;
};
