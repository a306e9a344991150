// Ours: an editor without a window as the host of a headless window area
// (kAAXViewContainerHeadless) sees and uses it: its pixels, a user's pointer
// and keys on it, and the clock of its timers. The GUI object lends it to
// the view container once its editor is open there, and takes it back before
// the editor closes.
#pragma once

#include "AAX.h"
#include "AAX_GUITypes.h"

class AAX_IHeadlessView {
public:
    // In the view's own pixels, zoom included.
    virtual AAX_Point GetSize() = 0;
    // One pixel as 0xRRGGBBAA, not premultiplied; false outside the view.
    virtual bool GetPixel(int32_t x, int32_t y, uint32_t* rgba) = 0;
    virtual bool WritePNG(const char* path) = 0;
    // A user's hand at a point of the view's pixels; `input` holds the
    // AAX_EHeadlessInput bits: the buttons of the event and the keys held.
    virtual void MouseDown(const AAX_Point& where, uint32_t input) = 0;
    virtual void MouseMoved(const AAX_Point& where, uint32_t input) = 0;
    virtual void MouseUp(const AAX_Point& where, uint32_t input) = 0;
    // Lets time pass for the editor's timers.
    virtual void AdvanceTime(uint32_t milliseconds) = 0;

protected:
    ~AAX_IHeadlessView() = default;
};
