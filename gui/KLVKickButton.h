// A momentary button with normal, hover and pressed frames (the rear panel's
// buttons and the logo); without an image it is an invisible click zone. Only
// the press is reported, with the value 1; the release goes back to 0 quietly.
#pragma once

#include "KLVBaseControl.h"

class KLVKickButton : public KLVBaseControl {
public:
    // Starts at 0; one frame is as high as the rectangle.
    KLVKickButton(const KLVRect& rect, int32_t tag, KLVBitmap* bitmap);

    void draw(KLVDrawContext* context) override;
    // A left press reports and keeps the press (1); any other press is
    // swallowed (3).
    int32_t onMouseDown(KLVPoint& where, int32_t& buttons) override;
    int32_t onMouseUp(KLVPoint& where, int32_t& buttons) override;
    int32_t onMouseEntered(KLVPoint& where, int32_t& buttons) override;
    // Leaving does not let go of a press.
    int32_t onMouseExited(KLVPoint& where, int32_t& buttons) override;

    int32_t frameHeight;
    bool hover = false;
    bool pressed = false;
};
