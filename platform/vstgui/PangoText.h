// Text through Pango on a cairo context: the one place that turns a font
// description into a laid-out line.
#pragma once

#include "CColor.h"
#include "CFontDesc.h"
#include "CGeometry.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

struct _cairo;
struct _PangoLayout;

namespace VSTGUI::PangoText {

struct Metrics {
    double width = 0;       // logical width of the line
    double capHeight = 0;   // ink height of a capital letter
};

Metrics measure(_cairo* cairo, const CFontDesc& font, const char* text);
// Draws `text` with its baseline starting at `origin`, in the current source.
void show(_cairo* cairo, const CFontDesc& font, const char* text, const CPoint& origin, bool antialias);

// Pango's weight (100 thin to 1000) for a font manager's (0 to 15: 5 is the
// regular face, 9 bold).
int32_t weightFromFontManager(int32_t weight);

// One line laid out once, then measured and drawn: the text of a field
// being edited, with its caret and selection.
class Line {
public:
    // `weight` is Pango's; 0 takes bold or regular from the font's style.
    Line(_cairo* cairo, const CFontDesc& font, std::string_view text, int32_t weight = 0);
    ~Line();
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;

    double width() const;
    double height() const;
    // Where a caret before the byte at `offset` stands, from the line's left.
    double caretX(size_t offset) const;
    // What lies at `x` from the line's left (its nearest end outside it),
    // as byte offsets: the character under it, and the character boundary
    // nearest to it, where a click puts the caret.
    struct Hit {
        size_t character = 0;
        size_t boundary = 0;
    };
    Hit hit(double x) const;
    // The bytes from `start` to `end` drawn in `color`.
    void setRangeColor(size_t start, size_t end, const CColor& color);
    // With its top-left corner at `origin`, in the current source.
    void show(const CPoint& origin);

private:
    _cairo* cairo;
    _PangoLayout* layout;
};

}  // namespace VSTGUI::PangoText
