/*
 * Turns mouse events into the hover and pressed flags and a value that is 1 from a left press
 * until the release. draw chooses its frame from the flags alone, not from the value.
 */
#include "KLVKickButton.h"

#include "KLVFilmstripControls.h"

namespace {

enum KickFrame : int32_t { kFrameNormal = 0, kFrameHover = 1, kFramePressed = 2 };

}  // namespace

KLVKickButton::KLVKickButton(const KLVRect& rect, int32_t tag, KLVBitmap* bitmap)
    : KLVBaseControl(bitmap, rect, tag, kKindKickButton), frameHeight(int32_t(rect.bottom - rect.top))
{
    value = 0.0;
}

void KLVKickButton::draw(KLVDrawContext* context)
{
    // A press outranks hover: with frameHeight 20, pressed starts at 40, hover at 20 and normal at
    // 0.
    const int32_t frame = pressed ? kFramePressed : (hover ? kFrameHover : kFrameNormal);
    drawFilmstripFrame(*this, context, double(frameHeight) * frame);
}

int32_t KLVKickButton::onMouseDown(KLVPoint&, int32_t& buttons)
{
    if (!(buttons & kKLVLeftButton))
        return kKLVMouseHandledNoMoves;
    // State is set before the report, so whoever reads the control during it finds 1.
    pressed = true;
    value = 1.0;
    notifyValueChange(*this);
    return kKLVMouseHandled;
}

int32_t KLVKickButton::onMouseUp(KLVPoint&, int32_t&)
{
    value = 0.0;
    pressed = false;
    setDirty();
    return kKLVMouseHandled;
}

int32_t KLVKickButton::onMouseEntered(KLVPoint&, int32_t&)
{
    hover = true;
    setDirty();
    return kKLVMouseHandled;
}

int32_t KLVKickButton::onMouseExited(KLVPoint&, int32_t&)
{
    hover = false;
    setDirty();
    return kKLVMouseHandled;
}
