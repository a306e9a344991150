/*
 * Builds a complete tooltip in the constructor: the text is measured, the box is sized from it and
 * kept within the monitor, then background, border and text are painted and the window is shown.
 * Measuring runs on a one-pixel scratch surface, because the size must be known before the window
 * exists.
 */
#include "X11TooltipWindow.h"

#include "CFontDesc.h"
#include "MonitorGeometry.h"
#include "PangoText.h"
#include "Utf8.h"

#include <cairo.h>

#include <cmath>

namespace VSTGUI::X11 {

namespace {

const CFontDesc& tooltipFont()
{
    static const CFontDesc font("Helvetica", 11);
    return font;
}

constexpr CCoord kPadding = 4;

PangoText::Metrics measureText(const std::string& text)
{
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cairo = cairo_create(scratch);
    const PangoText::Metrics metrics = PangoText::measure(cairo, tooltipFont(), text.c_str());
    cairo_destroy(cairo);
    cairo_surface_destroy(scratch);
    return metrics;
}

// A measured width of 50.3 gives 51 + 8 = 59 pixels; the height comes from the font size alone, 11
// + 8 = 19.
CRect tooltipRect(const CPoint& origin, const CRect& monitor, const std::string& text)
{
    const CCoord width = std::ceil(measureText(text).width) + 2 * kPadding;
    const CCoord height = tooltipFont().getSize() + 2 * kPadding;
    return keepWithin(CRect(origin, CPoint(width, height)), monitor);
}

}  // namespace

// The member `text` is declared before `window` and so is ready when the window's rectangle is
// measured from it; keep that order.
TooltipWindow::TooltipWindow(Connection& connection, const CPoint& origin, const CRect& monitor,
                             const std::string& text)
    : text(Utf8::printable(text, U'\uFFFD')), window(connection, tooltipRect(origin, monitor, this->text), 0)
{
    cairo_t* cairo = window.beginDrawing();
    cairo_set_source_rgb(cairo, 1.0, 1.0, 0xe1 / 255.0);
    cairo_paint(cairo);
    cairo_set_source_rgb(cairo, 0.46, 0.46, 0.46);
    cairo_set_line_width(cairo, 1);
    cairo_rectangle(cairo, 0.5, 0.5, window.getWidth() - 1, window.getHeight() - 1);
    cairo_stroke(cairo);
    cairo_set_source_rgb(cairo, 0, 0, 0);
    const PangoText::Metrics metrics = PangoText::measure(cairo, tooltipFont(), text.c_str());
    // Centres the capitals: height 19 and capital height 8 give 13.5, rounded to 14.
    const CPoint baseline(kPadding, std::round((window.getHeight() + metrics.capHeight) / 2));
    PangoText::show(cairo, tooltipFont(), text.c_str(), baseline, true);
    cairo_destroy(cairo);
    window.passPointerThrough();
    window.show();
}

}  // namespace VSTGUI::X11
