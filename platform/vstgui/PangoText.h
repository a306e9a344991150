// Text through Pango on a cairo context: the one place that turns a font
// description into a laid-out line.
#pragma once

#include "CFontDesc.h"
#include "CGeometry.h"

struct _cairo;

namespace VSTGUI::PangoText {

struct Metrics {
    double width = 0;       // logical width of the line
    double capHeight = 0;   // ink height of a capital letter
};

Metrics measure(_cairo* cairo, const CFontDesc& font, const char* text);
// Draws `text` with its baseline starting at `origin`, in the current source.
void show(_cairo* cairo, const CFontDesc& font, const char* text, const CPoint& origin, bool antialias);

}  // namespace VSTGUI::PangoText
