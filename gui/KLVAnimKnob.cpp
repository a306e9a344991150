#include "KLVAnimKnob.h"

#include "KLVFilmstripControls.h"
#include "KLVGuiGlobals.h"
#include "KLVParameterTable.h"
#include "KLVResource.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
// The sweep's constants at single precision, which the angles are measured
// in.
constexpr double kThreeQuarterTurn = double(float(1.5 * kPi));  // 3π/2
constexpr double kSweepEnd = double(float(0.75 * kPi));         // 3π/4
// The pointer's distance from the knob's edge that still counts as the rim.
constexpr double kRimInset = 3.0;
constexpr float kWheelThreshold = 0.1f;
constexpr int kDefaultSteps = 1000;
constexpr int32_t kResetButtons = kKLVCommand | kKLVOption | kKLVDoubleClick;

int stepsOrDefault(int steps)
{
    return steps > 0 ? steps : kDefaultSteps;
}

bool circularMode()
{
    return gKnobMode != 0;
}

}  // namespace

KLVAnimKnob::KLVAnimKnob(const KLVRect& rect, int32_t tag, KLVBitmap* bitmap, int32_t frameCount)
    : KLVBaseControl(bitmap, rect, tag, kKindAnimKnob), frameCount(frameCount < 1 ? 1 : frameCount)
{
    if (bitmap)
        frameHeight = int32_t(double(bitmap->getHeight()) / this->frameCount + 0.5);
    else
        frameHeight = int32_t(rect.bottom - rect.top);
    const int steps = stepsOrDefault(getParameterNumSteps(tag));
    const int fineSteps = stepsOrDefault(getParameterNumFineSteps(tag));
    wheelStep = 1.0 / steps;
    fineFactor = double(steps) / fineSteps;
    // What a press would set, so that the fields never hold garbage.
    anchorValue = lastCircularValue = value;
    dragRange = normalRange;
    dragFactor = (maxValue - minValue) / dragRange;
    jumpLimit = 0.5 * (maxValue - minValue);
}

void KLVAnimKnob::draw(KLVDrawContext* context)
{
    double frameTop = 0;
    if (!(value < 0.0) && frameHeight > 0) {
        // A value set from outside the knob may lie beyond the filmstrip.
        const double frame = std::floor(clampToUnit(value) * (frameCount - 1) + 0.5);
        frameTop = double(frameHeight) * frame;
    }
    drawFilmstripFrame(*this, context, frameTop);
}

int32_t KLVAnimKnob::onMouseDown(KLVPoint& where, int32_t& buttons)
{
    dragging = false;
    if (!(buttons & kKLVLeftButton))
        return kKLVMouseNotHandled;
    if (buttons & kResetButtons) {
        // The default may have been set to anything; the knob shows 0..1.
        value = clampToUnit(getDefaultValue());
        notifyValueChange(*this);
        return kKLVMouseHandledNoMoves;
    }
    dragging = true;
    anchorValue = value;
    dragRange = normalRange;
    anchorButtons = buttons;
    jumpLimit = 0.5 * (maxValue - minValue);
    dragFactor = (maxValue - minValue) / dragRange;
    if (!circularMode()) {
        if (buttons & kKLVShift)
            dragRange = fineRange;
        anchorPoint = where;
        dragFactor = (maxValue - minValue) / dragRange;
    } else {
        lastCircularValue = angleValue(where);
    }
    // The press reports once, through the move it makes at its own point.
    return onMouseMoved(where, buttons);
}

int32_t KLVAnimKnob::onMouseMoved(KLVPoint& where, int32_t& buttons)
{
    if (!dragging || !(buttons & kKLVLeftButton))
        return kKLVMouseNotHandled;
    if (!circularMode()) {
        const float delta = float((where.x - anchorPoint.x) + (anchorPoint.y - where.y));
        if (buttons != anchorButtons) {
            // Re-anchor so that the value goes on from where it stands when
            // Shift (or any other key) changes in mid-drag.
            dragRange = (buttons & kKLVShift) ? fineRange : normalRange;
            const double factor = float((maxValue - minValue) / dragRange);
            anchorValue += delta * (dragFactor - factor);
            dragFactor = factor;
            anchorButtons = buttons;
        }
        value = clampToUnit(anchorValue + delta * dragFactor);
    } else {
        const double angle = angleValue(where);
        value = angle;
        // Crossing the dead zone at the bottom keeps the end it came from.
        if (lastCircularValue - angle > jumpLimit)
            value = maxValue;
        else if (angle - lastCircularValue > jumpLimit)
            value = minValue;
        else
            lastCircularValue = angle;
    }
    notifyValueChange(*this);
    return kKLVMouseHandled;
}

int32_t KLVAnimKnob::onMouseUp(KLVPoint&, int32_t&)
{
    dragging = false;
    return kKLVMouseHandled;
}

bool KLVAnimKnob::onWheel(KLVPoint&, float& distance, int32_t& buttons)
{
    double notches = distance;
    if (distance > kWheelThreshold)
        notches = 1.0;
    else if (distance < -kWheelThreshold)
        notches = -1.0;
    const double step = (buttons & kKLVShift) ? wheelStep * fineFactor : wheelStep;
    value = clampToUnit(value + notches * step);
    notifyValueChange(*this);
    return true;
}

void KLVAnimKnob::setWheelIncrement(double step)
{
    wheelStep = step;
}

double KLVAnimKnob::angleValue(const KLVPoint& where) const
{
    const double dx = where.x - rect.left;
    const double dy = where.y - rect.top;
    const double halfWidth = (rect.right - rect.left) * 0.5;
    const double halfHeight = (rect.bottom - rect.top) * 0.5;
    const double x = (dx - halfWidth) / (halfWidth - kRimInset);
    const double y = (dy - halfHeight) / (halfHeight - kRimInset);
    // Turned so that the top is 0 and the bottom ±π, y growing downward.
    double angle = std::atan2(y, x) - kThreeQuarterTurn;
    while (angle >= kPi)
        angle -= 2.0 * kPi;
    while (angle < -kPi)
        angle += 2.0 * kPi;
    if (angle > kSweepEnd)
        return 1.0;
    if (angle < -kSweepEnd)
        return 0.0;
    return float(angle / kThreeQuarterTurn + 0.5);
}
