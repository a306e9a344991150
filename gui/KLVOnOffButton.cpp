/*
 * Treats any value from 0.5 up as on, and reports through notifyValueChange after the new value is
 * stored.
 */
#include "KLVOnOffButton.h"

#include "KLVFilmstripControls.h"
#include "KLVResource.h"

namespace {

// A wheel turn smaller than this is noise, not a notch.
constexpr float kWheelThreshold = 0.1f;

}  // namespace

KLVOnOffButton::KLVOnOffButton(const KLVRect& rect, int32_t tag, KLVBitmap* bitmap)
    : KLVBaseControl(bitmap, rect, tag, kKindOnOffButton)
{
}

void KLVOnOffButton::draw(KLVDrawContext* context)
{
    // An image 60 high gives 30 for the on state; without an image the offset stays 0.
    int32_t frameTop = 0;
    if (value >= 0.5 && bitmap)
        frameTop = bitmap->getHeight() / 2;
    drawFilmstripFrame(*this, context, frameTop);
}

int32_t KLVOnOffButton::onMouseDown(KLVPoint&, int32_t& buttons)
{
    if (!(buttons & kKLVLeftButton))
        return kKLVMouseNotHandled;
    // Leaves exactly 0 or 1, so 0.7 becomes 0.
    value = value >= 0.5 ? 0.0 : 1.0;
    notifyValueChange(*this);
    return kKLVMouseHandledNoMoves;
}

bool KLVOnOffButton::onWheel(KLVPoint&, float& distance, int32_t&)
{
    // The else keeps one turn from switching twice; a distance of 0.05 leaves the value alone.
    if (value >= 0.5 && distance > kWheelThreshold)
        value = 0.0;
    else if (value < 0.5 && distance < -kWheelThreshold)
        value = 1.0;
    notifyValueChange(*this);
    return true;
}
