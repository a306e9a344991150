/*
 * Lays out a line of text with Pango and measures, draws or hit-tests it on a cairo context. Both
 * the free functions and Line build their layout in makeLayout, so measured and drawn text share
 * the same font options. The free functions build a layout and drop it within the call, while Line
 * keeps one for its lifetime. Pango counts in units of 1/PANGO_SCALE pixel, so values are divided
 * by it on the way out and multiplied on the way in.
 */
#include "PangoText.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace VSTGUI::PangoText {

namespace {

// Sizes are pixels, as they are on the platform the editor was drawn for.
PangoFontDescription* describe(const CFontDesc& font, int32_t weight)
{
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, font.getName()[0] ? font.getName() : "Sans");
    // An absolute size is in Pango units: 12 pixels become 12 * PANGO_SCALE. Zero or a negative
    // size falls back to one pixel.
    pango_font_description_set_absolute_size(description, font.getSize() > 0 ? font.getSize() * PANGO_SCALE : PANGO_SCALE);
    // A positive weight overrides the style's bold bit; only zero or less consults it.
    if (weight <= 0)
        weight = (font.getStyle() & kBoldFace) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL;
    pango_font_description_set_weight(description, PangoWeight(std::clamp(weight, 100, 1000)));
    pango_font_description_set_style(description,
                                     (font.getStyle() & kItalicFace) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return description;
}

// The caller owns the returned layout and must release it with g_object_unref.
PangoLayout* makeLayout(cairo_t* cairo, const CFontDesc& font, std::string_view text, bool antialias = true,
                        int32_t weight = 0)
{
    PangoLayout* layout = pango_cairo_create_layout(cairo);
    // Unhinted metrics, so that a line measures the same at every zoom, and
    // unhinted outlines to match them: cairo bounds the drawing of glyphs
    // that overlap (a kerned pair such as "PA") by their metrics, so an
    // outline that hinting has stretched beyond them loses the rows outside.
    // The desktop's hinting settings thus change nothing either.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
    cairo_font_options_destroy(options);
    // The context's options changed after the layout was created, and Pango has to be told so that
    // it drops anything computed with the old ones.
    pango_layout_context_changed(layout);
    PangoFontDescription* description = describe(font, weight);
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    if (font.getStyle() & (kUnderlineFace | kStrikethroughFace)) {
        PangoAttrList* attributes = pango_attr_list_new();
        if (font.getStyle() & kUnderlineFace)
            pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        if (font.getStyle() & kStrikethroughFace)
            pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
        pango_layout_set_attributes(layout, attributes);
        pango_attr_list_unref(attributes);
    }
    // Keeps a line break in the text from starting a second paragraph, which the one-line
    // measuring and hit-testing here rely on.
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    // The length is passed in bytes, so the view needs no terminating null.
    pango_layout_set_text(layout, text.data(), int(text.size()));
    return layout;
}

}  // namespace

Metrics measure(cairo_t* cairo, const CFontDesc& font, const char* text)
{
    Metrics metrics;
    PangoLayout* layout = makeLayout(cairo, font, text ? text : "");
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    metrics.width = double(logical.width) / PANGO_SCALE;
    // The same layout is reused for the capital, so the width has to be read before this replaces
    // the text.
    pango_layout_set_text(layout, "H", 1);
    PangoRectangle ink;
    pango_layout_get_extents(layout, &ink, nullptr);
    metrics.capHeight = double(ink.height) / PANGO_SCALE;
    g_object_unref(layout);
    return metrics;
}

void show(cairo_t* cairo, const CFontDesc& font, const char* text, const CPoint& origin, bool antialias)
{
    cairo_save(cairo);
    PangoLayout* layout = makeLayout(cairo, font, text ? text : "", antialias);
    // Pango draws from the layout's top-left corner, so the baseline's depth is subtracted to put
    // the baseline itself on origin.y.
    const double baseline = double(pango_layout_get_baseline(layout)) / PANGO_SCALE;
    cairo_move_to(cairo, origin.x, origin.y - baseline);
    pango_cairo_show_layout(cairo, layout);
    g_object_unref(layout);
    cairo_restore(cairo);
}

int32_t weightFromFontManager(int32_t weight)
{
    // Ultralight, thin, light, book, regular, medium, demibold, semibold,
    // bold, extra bold, heavy, black and beyond.
    static constexpr int32_t kWeights[] = {100, 100, 200, 300, 380, 400, 500, 600, 600, 700, 800, 900, 900, 1000};
    // The table has 14 entries: 5 gives 400, 9 gives 700, and 13 or more gives 1000. Negative
    // input gives 100.
    return kWeights[std::clamp<int32_t>(weight, 0, int32_t(std::size(kWeights)) - 1)];
}

// Pango copies the text, so the view may die after this call. The cairo pointer is kept without a
// reference, so the context must outlive any call to show().
Line::Line(cairo_t* cairo, const CFontDesc& font, std::string_view text, int32_t weight)
    : cairo(cairo), layout(makeLayout(cairo, font, text, true, weight))
{
}

Line::~Line()
{
    g_object_unref(layout);
}

double Line::width() const
{
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return double(logical.width) / PANGO_SCALE;
}

double Line::height() const
{
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return double(logical.height) / PANGO_SCALE;
}

double Line::caretX(size_t offset) const
{
    PangoRectangle strong;
    pango_layout_get_cursor_pos(layout, int(offset), &strong, nullptr);
    return double(strong.x) / PANGO_SCALE;
}

Line::Hit Line::hit(double x) const
{
    // `trailing` counts the characters of a grapheme whose far half was hit.
    int index = 0;
    int trailing = 0;
    pango_layout_xy_to_index(layout, int(std::lround(x * PANGO_SCALE)), 0, &index, &trailing);
    const char* text = pango_layout_get_text(layout);
    // Steps over whole UTF-8 characters, not bytes. In "aé", a hit on the far half of "é" gives
    // index 1 and trailing 1, so character is 1 and boundary is 3.
    return {size_t(index), size_t(g_utf8_offset_to_pointer(text + index, trailing) - text)};
}

void Line::setRangeColor(size_t start, size_t end, const CColor& color)
{
    PangoAttrList* attributes = pango_layout_get_attributes(layout);
    // Works on a copy of the layout's own list, so underline, strikethrough and colours set
    // earlier on other ranges survive.
    attributes = attributes ? pango_attr_list_copy(attributes) : pango_attr_list_new();
    PangoAttribute* foreground =
        pango_attr_foreground_new(uint16_t(color.red * 257), uint16_t(color.green * 257), uint16_t(color.blue * 257));
    foreground->start_index = unsigned(start);
    foreground->end_index = unsigned(end);
    // The list takes ownership of the attribute, so it is not freed here. Where ranges overlap,
    // the later colour replaces the earlier one.
    pango_attr_list_change(attributes, foreground);
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
}

void Line::show(const CPoint& origin)
{
    // Unlike the free show(), origin is the top-left corner, so no baseline is subtracted.
    cairo_move_to(cairo, origin.x, origin.y);
    pango_cairo_show_layout(cairo, layout);
}

}  // namespace VSTGUI::PangoText
