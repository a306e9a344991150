// A filmstrip knob. The mouse drags it linearly (right and up raise it, 300
// pixels for the whole range, 1500 with Shift) or, in circular mode
// (gKnobMode not 0), by the pointer's angle over a 270-degree sweep; the wheel
// steps it. Command, Option or a double click reset it to its default.
#pragma once

#include "KLVBaseControl.h"

class KLVAnimKnob : public KLVBaseControl {
public:
    // A frame count below 1 counts as one frame.
    KLVAnimKnob(const KLVRect& rect, int32_t tag, KLVBitmap* bitmap, int32_t frameCount);

    void draw(KLVDrawContext* context) override;
    // A plain left press starts a drag and reports once (answer of the first
    // move); a reset press reports the default and answers 3; without the
    // left button 2.
    int32_t onMouseDown(KLVPoint& where, int32_t& buttons) override;
    // Acts only within a drag that this knob's own press started.
    int32_t onMouseMoved(KLVPoint& where, int32_t& buttons) override;
    // Ends the drag.
    int32_t onMouseUp(KLVPoint& where, int32_t& buttons) override;
    // One notch is wheelStep (times fineFactor with Shift); a turn of less
    // than a notch moves by its share.
    bool onWheel(KLVPoint& where, float& distance, int32_t& buttons) override;

    void setWheelIncrement(double step);

    int32_t frameCount;
    int32_t frameHeight;
    double maxValue = 1.0;
    double minValue = 0.0;
    // The drag in progress, or the last one: rewritten by each plain press.
    double anchorValue;
    int32_t anchorButtons = 0;
    KLVPoint anchorPoint;
    double dragRange;
    double lastCircularValue;
    double dragFactor;
    double jumpLimit;
    double wheelStep;
    double fineFactor;
    double normalRange = 300.0;
    double fineRange = 1500.0;
    // Set by a plain left press, cleared by the release and by any other
    // press: moves that reach the knob outside its own drag are ignored.
    bool dragging = false;

private:
    // The pointer's angle over the knob as a value: 0 at the lower-left
    // diagonal, 0.5 at the top, 1 at the lower-right diagonal.
    double angleValue(const KLVPoint& where) const;
};
