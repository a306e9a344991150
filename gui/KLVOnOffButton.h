// A two-state switch (the Bypass switch) drawn from a two-frame image: the
// upper half below 0.5, the lower half from 0.5 up. Every left click toggles
// it, whatever the modifiers; the wheel turns it on or off.
#pragma once

#include "KLVBaseControl.h"

class KLVOnOffButton : public KLVBaseControl {
public:
    // Starts at 0.5, like every control, and so shows its second frame.
    KLVOnOffButton(const KLVRect& rect, int32_t tag, KLVBitmap* bitmap);

    void draw(KLVDrawContext* context) override;
    // A left press toggles and reports, answering 3; any other press 2.
    int32_t onMouseDown(KLVPoint& where, int32_t& buttons) override;
    // A notch up sets 0, a notch down sets 1; every turn reports, even one
    // that changed nothing.
    bool onWheel(KLVPoint& where, float& distance, int32_t& buttons) override;
};
