// What the image controls (the switch, the kick button and the knob) share:
// telling the twin of a change the control made itself, and drawing one frame
// of a vertical filmstrip into the control's rectangle.
#pragma once

class KLVBaseControl;
class KLVDrawContext;

// The twin reports the control's value to the editor, then redraws it. The
// report may end the twin's interest in the control, so each step checks that
// there still is one.
void notifyValueChange(KLVBaseControl& control);

// The frame that starts `frameTop` pixels down the control's filmstrip, fully
// opaque; the twin is marked for redraw whether or not there is an image.
void drawFilmstripFrame(KLVBaseControl& control, KLVDrawContext* context, double frameTop);

// Within 0..1; a value that is no number ends at the top, as a value from
// outside does.
inline double clampToUnit(double v)
{
    return v < 0.0 ? 0.0 : (v <= 1.0 ? v : 1.0);
}
