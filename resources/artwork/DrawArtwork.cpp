// Draws the editor's images and writes them as PNG files into the folder
// given as the only argument. The pictures are committed with this program;
// run it again after changing the artwork:
//   build/resources/klv-draw-artwork resources/images
//
// Sizes and frame counts are fixed by the editor's layout: the front and
// rear panels 435 x 327, the knob filmstrips 301 frames of 70 and 55 pixels,
// the Bypass switch two frames of 64 x 116, the logo button three frames of
// 225 x 20. The panel carries every name; the code draws only the values.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

namespace {

constexpr double kPi = std::numbers::pi;

struct Rgb {
    double r, g, b;
};

// Splits 0xRRGGBB into cairo's 0 to 1 channels: 0xe0913c gives 224, 145 and 60 over 255, about
// 0.88, 0.57 and 0.24.
constexpr Rgb hex(unsigned value)
{
    return {((value >> 16) & 0xff) / 255.0, ((value >> 8) & 0xff) / 255.0, (value & 0xff) / 255.0};
}

// The front panel's gradient runs between these two; the rear panel passes its own darker pair to
// brushedPlate().
constexpr Rgb kPanelTop = hex(0x2c3036);
constexpr Rgb kPanelBottom = hex(0x17191d);
constexpr Rgb kLettering = hex(0xd7dce2);
constexpr Rgb kLetteringDim = hex(0x8b939d);
constexpr Rgb kAccent = hex(0xe0913c);  // warm amber of the value arcs and the title rule
constexpr Rgb kField = hex(0xcdd3d9);

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// Only adds the outline to the path; the caller fills or strokes it. The radius must not exceed
// half the shorter side, or the corner arcs overlap.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // Without a new sub-path, cairo would draw a line from any current point to the first corner.
    // The straight sides need no calls of their own, because cairo_arc joins each arc to the end
    // of the one before.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// --- text ---

enum class Align { Left, Centre, Right };

// One line with its baseline at y; `tracking` spreads the letters (points).
void text(cairo_t* cr, const char* line, double x, double y, double size, Rgb color, Align align = Align::Centre,
          bool bold = true, double tracking = 0.0, bool italic = false, double alpha = 1.0)
{
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, "Liberation Sans");
    // An absolute size counts in device units, here pixels, so the lettering does not depend on a
    // font resolution. Pango wants it in 1/1024 units: 10.5 becomes 10752.
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(font, italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    if (tracking != 0.0) {
        PangoAttrList* attributes = pango_attr_list_new();
        pango_attr_list_insert(attributes, pango_attr_letter_spacing_new(int(tracking * PANGO_SCALE)));
        pango_layout_set_attributes(layout, attributes);
        // The layout holds its own reference to the list, so this one is dropped here.
        pango_attr_list_unref(attributes);
    }
    pango_layout_set_text(layout, line, -1);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    // Letter spacing also follows the last letter; leave it out of the width.
    const double width = logical.width - tracking;
    // For centred text with a logical width of 60 and a tracking of 1.6, the visible width is 58.4
    // and the line starts 29.2 left of x.
    double left = x;
    if (align == Align::Centre)
        left = x - width / 2;
    else if (align == Align::Right)
        left = x - width;
    // Pango places a layout by its top-left corner, whereas callers give the baseline. With a
    // baseline 11 pixels below the layout's top and y = 28, the layout goes to 17.
    const double baseline = double(pango_layout_get_baseline(layout)) / PANGO_SCALE;
    // A dark shadow one pixel below makes the lettering look printed.
    cairo_move_to(cr, left, y - baseline + 1);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.55 * alpha);
    pango_cairo_show_layout(cr, layout);
    cairo_move_to(cr, left, y - baseline);
    setColor(cr, color, alpha);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
}

// --- panel surface ---

// A fixed sequence, so that every run draws the same grain.
struct Grain {
    // The seed must not be zero: shifting and xoring zero gives zero again, and every row would
    // get the same shade.
    unsigned state = 0x2545F491u;
    // One xorshift step; the low 24 bits are scaled to 0 to 1, both ends included.
    double next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return (state & 0xffffff) / double(0xffffff);
    }
};

// Paints the whole surface in layers, each over the last, so it must come before anything else on
// a panel. Both panels start a new Grain and therefore get the same brushing.
void brushedPlate(cairo_t* cr, double w, double h, Rgb top, Rgb bottom)
{
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(gradient, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, gradient);
    cairo_paint(cr);
    cairo_pattern_destroy(gradient);

    // Fine horizontal brushing.
    Grain grain;
    cairo_set_line_width(cr, 1.0);
    // Each pixel row gets one faint line, white for a shade above 0.5 and black otherwise. The
    // opacity stays between 0.012 and 0.021; a shade of 0.9 gives white at 0.0192.
    for (int y = 0; y < int(h); ++y) {
        const double shade = grain.next();
        cairo_set_source_rgba(cr, shade > 0.5 ? 1 : 0, shade > 0.5 ? 1 : 0, shade > 0.5 ? 1 : 0,
                              0.012 + 0.018 * std::fabs(shade - 0.5));
        // A line one pixel wide fills exactly one row only when it runs through the row's middle,
        // hence the half pixel here and in the bevel below.
        cairo_move_to(cr, 0, y + 0.5);
        cairo_line_to(cr, w, y + 0.5);
        cairo_stroke(cr);
    }

    // A soft light from the top left.
    cairo_pattern_t* light = cairo_pattern_create_radial(w * 0.25, -h * 0.2, 0, w * 0.25, -h * 0.2, w * 1.1);
    // The light's centre lies above the image, so its full 0.07 is never reached. On a 435 x 327
    // panel the radius is 478.5 and the bottom right corner, about 510 away, gets no light.
    cairo_pattern_add_color_stop_rgba(light, 0, 1, 1, 1, 0.07);
    cairo_pattern_add_color_stop_rgba(light, 1, 1, 1, 1, 0.0);
    cairo_set_source(cr, light);
    cairo_paint(cr);
    cairo_pattern_destroy(light);

    // Bevelled edge.
    cairo_set_line_width(cr, 1.0);
    cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.8);
    cairo_stroke(cr);
    // Inside the dark outer line, one pixel further in, the left and top edges are lightened and
    // the right and bottom ones darkened, which makes the plate look raised under a light from the
    // top left.
    cairo_move_to(cr, 1.5, h - 1.5);
    cairo_line_to(cr, 1.5, 1.5);
    cairo_line_to(cr, w - 1.5, 1.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.10);
    cairo_stroke(cr);
    cairo_move_to(cr, w - 1.5, 1.5);
    cairo_line_to(cr, w - 1.5, h - 1.5);
    cairo_line_to(cr, 1.5, h - 1.5);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_stroke(cr);
}

// `angle` turns the slot, in radians. The shadow is a slightly larger disc set 0.6 lower, so it
// shows mostly below the head, and the head's gradient starts up and left of the centre to match
// the panel's light.
void screw(cairo_t* cr, double cx, double cy, double angle)
{
    cairo_arc(cr, cx, cy + 0.6, 4.6, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
    cairo_fill(cr);
    cairo_pattern_t* head = cairo_pattern_create_radial(cx - 1.5, cy - 1.5, 0.5, cx, cy, 4.5);
    cairo_pattern_add_color_stop_rgb(head, 0, 0.78, 0.80, 0.82);
    cairo_pattern_add_color_stop_rgb(head, 1, 0.30, 0.32, 0.35);
    cairo_arc(cr, cx, cy, 4.0, 0, 2 * kPi);
    cairo_set_source(cr, head);
    cairo_fill(cr);
    cairo_pattern_destroy(head);
    cairo_set_line_width(cr, 1.1);
    cairo_set_source_rgba(cr, 0.08, 0.08, 0.09, 0.9);
    cairo_move_to(cr, cx - 3 * std::cos(angle), cy - 3 * std::sin(angle));
    cairo_line_to(cr, cx + 3 * std::cos(angle), cy + 3 * std::sin(angle));
    cairo_stroke(cr);
}

// The angles differ so that the four slots do not line up. Both panels call this last, because the
// strip or the plate drawn later would cover the screws.
void cornerScrews(cairo_t* cr, double w, double h)
{
    screw(cr, 9, 9, 0.4);
    screw(cr, w - 9, 9, 1.1);
    screw(cr, 9, h - 9, 2.0);
    screw(cr, w - 9, h - 9, 0.9);
}

// A recessed light field for a value text the code writes on top.
void valueField(cairo_t* cr, double left, double top, double right, double bottom)
{
    const double w = right - left;
    const double h = bottom - top;
    roundedRect(cr, left - 1, top - 1, w + 2, h + 2, 3.5);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
    cairo_fill(cr);
    roundedRect(cr, left, top, w, h, 3);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, top, 0, bottom);
    // The darker top fades out over the first 35 percent of the height and reads as the shadow of
    // the recess's upper edge.
    cairo_pattern_add_color_stop_rgb(shade, 0, kField.r * 0.86, kField.g * 0.86, kField.b * 0.86);
    cairo_pattern_add_color_stop_rgb(shade, 0.35, kField.r, kField.g, kField.b);
    cairo_pattern_add_color_stop_rgb(shade, 1, kField.r * 0.97, kField.g * 0.97, kField.b * 0.97);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    // A highlight under the field, where the panel catches the light.
    cairo_set_line_width(cr, 1.0);
    // The rim ends at bottom + 1, so this line fills the first pixel row below it; the ends stop
    // short of the rounded corners.
    cairo_move_to(cr, left + 3, bottom + 1.5);
    cairo_line_to(cr, right - 3, bottom + 1.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.08);
    cairo_stroke(cr);
}

// Pointer angle of knob frame `frame` of `frames`: 270 degrees clockwise from
// the lower left (-135 from the top) to the lower right (+135), in cairo's
// convention (radians from three o'clock, clockwise).
double knobAngle(int frame, int frames)
{
    const double fromTop = -135.0 + 270.0 * frame / (frames - 1);
    return (fromTop - 90.0) * kPi / 180.0;
}

// The scale around a knob well on the panel.
void knobScale(cairo_t* cr, double cx, double cy, double radius, int ticks)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < ticks; ++i) {
        const double a = knobAngle(i, ticks);
        const bool major = i == 0 || i == ticks - 1 || i == ticks / 2;
        // For a 70 pixel knob the radius is 34: the ticks start at 35.5, just outside the knob's
        // half width of 35, and end at 39.5 or 37.8.
        const double inner = radius + 1.5;
        const double outer = radius + (major ? 5.5 : 3.8);
        cairo_set_line_width(cr, major ? 1.5 : 1.0);
        cairo_move_to(cr, cx + inner * std::cos(a), cy + inner * std::sin(a));
        cairo_line_to(cr, cx + outer * std::cos(a), cy + outer * std::sin(a));
        setColor(cr, kLetteringDim, major ? 0.95 : 0.7);
        cairo_stroke(cr);
    }
    // The cap style stays set on the context, so it is put back for the strokes that follow.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // The well the knob sits in.
    cairo_pattern_t* well = cairo_pattern_create_radial(cx, cy, radius - 4, cx, cy, radius + 1);
    cairo_pattern_add_color_stop_rgba(well, 0, 0, 0, 0, 0.55);
    cairo_pattern_add_color_stop_rgba(well, 1, 0, 0, 0, 0.0);
    cairo_arc(cr, cx, cy, radius + 1, 0, 2 * kPi);
    cairo_set_source(cr, well);
    cairo_fill(cr);
    cairo_pattern_destroy(well);
}

// `left` and `top` are the corner of the knob's square on the panel and `size` its side, which is
// also the side of one filmstrip frame.
struct Knob {
    const char* name;
    double left, top, size;
};

// --- the images ---

void drawFrontPanel(cairo_t* cr)
{
    const double w = 435, h = 327;
    brushedPlate(cr, w, h, kPanelTop, kPanelBottom);

    // Title strip: a click on it turns to the rear panel.
    cairo_rectangle(cr, 1, 1, w - 2, 41);
    cairo_pattern_t* strip = cairo_pattern_create_linear(0, 0, 0, 42);
    cairo_pattern_add_color_stop_rgba(strip, 0, 0, 0, 0, 0.05);
    cairo_pattern_add_color_stop_rgba(strip, 1, 0, 0, 0, 0.32);
    cairo_set_source(cr, strip);
    cairo_fill(cr);
    cairo_pattern_destroy(strip);
    // A filled rectangle on whole coordinates covers whole pixels, so these one-pixel rules need
    // no half-pixel offset as strokes do. The amber rule takes row 41, the last of the strip, and
    // the dark one row 42.
    cairo_rectangle(cr, 0, 41, w, 1);
    setColor(cr, kAccent, 0.85);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 42, w, 1);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_fill(cr);

    text(cr, "KLV", 24, 28, 12, kAccent, Align::Left, true, 1.5);
    text(cr, "TESSARUNE", 58, 29, 19, kLettering, Align::Left, true, 3.0);
    text(cr, "free resonant reverberator", w - 24, 28, 11, kLetteringDim, Align::Right, false, 0.6, true);

    const Knob knobs[] = {
        {"DECAY", 38, 69, 70},  {"TRANSPOSE", 181, 69, 70}, {"DAMP", 323, 69, 70}, {"MIX", 38, 217, 70},
        {"OUTPUT", 323, 217, 70}, {"TUNE", 118, 151, 55},  {"DETUNE", 261, 151, 55},
    };
    // DECAY at (38, 69) with size 70 gets its scale around (73, 104) with radius 34 and its name's
    // baseline at 59.
    for (const Knob& knob : knobs) {
        const double cx = knob.left + knob.size / 2;
        const double cy = knob.top + knob.size / 2;
        const bool big = knob.size > 60;
        knobScale(cr, cx, cy, knob.size / 2 - 1, big ? 11 : 9);
        const double nameBaseline = knob.top - (big ? 10 : 11);
        text(cr, knob.name, cx, nameBaseline, big ? 10.5 : 9.5, kLettering, Align::Centre, true, 1.6);
    }

    // Light fields under the value texts.
    const double fields[][4] = {
        {45, 139, 108, 153},  {186, 139, 249, 153}, {329, 139, 392, 153}, {115, 204, 178, 218},
        {258, 204, 321, 218}, {46, 287, 109, 301},  {329, 287, 392, 301},
    };
    // Each row holds left, top, right and bottom. The big knobs' fields begin where the knob's
    // square ends, 69 + 70 = 139; the small ones begin two pixels earlier, at 204 against 151 + 55
    // = 206.
    for (const auto& f : fields)
        valueField(cr, f[0], f[1], f[2], f[3]);

    // The Bypass switch's seat and name.
    roundedRect(cr, 184, 200, 68, 120, 7);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_fill(cr);
    text(cr, "BYPASS", 218, 193, 10.5, kLettering, Align::Centre, true, 1.6);

    cornerScrews(cr, w, h);
}

void drawRearPanel(cairo_t* cr)
{
    const double w = 435, h = 327;
    brushedPlate(cr, w, h, hex(0x26292e), hex(0x141619));

    text(cr, "KLV", 24, 34, 12, kAccent, Align::Left, true, 1.5);
    text(cr, "TESSARUNE", 58, 35, 19, kLettering, Align::Left, true, 3.0);
    // A margin of 24 is kept on both sides; the version plate below ends on it too, at 250 + 161 =
    // 411.
    cairo_rectangle(cr, 24, 46, w - 48, 1);
    setColor(cr, kAccent, 0.7);
    cairo_fill(cr);

    const char* lines[] = {
        "A free resonant reverberator: twelve string systems,",
        "feedback delay lines tuned to the semitones from A2 to G#3,",
        "each with its own damping, ring with what you play.",
    };
    // The baselines fall at 70, 85 and 100, which leaves the last line just above the plate that
    // starts at 104.
    for (int i = 0; i < 3; ++i)
        text(cr, lines[i], 24, 70 + i * 15, 11, kLetteringDim, Align::Left, false, 0.2);

    // The version plate; the code writes the version at (325, 110).
    roundedRect(cr, 250, 104, 161, 28, 4);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    // Right-aligned to 316, so the word ends nine pixels before the place of the version text,
    // however wide the font makes it.
    text(cr, "VERSION", 316, 122, 8.5, kLetteringDim, Align::Right, true, 1.4);

    // The maker's logo button sits at (105, 191); frame it.
    roundedRect(cr, 101, 187, 233, 28, 6);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    text(cr, "MADE BY", 217.5, 180, 8, kLetteringDim, Align::Centre, true, 1.6);

    // The credit of the plug-in interface is written at (106, 292)-(331, 308).
    cairo_rectangle(cr, 106, 284, 225, 1);
    setColor(cr, kLetteringDim, 0.35);
    cairo_fill(cr);
    text(cr, "click anywhere to return to the front panel", w / 2, 260, 9, kLetteringDim, Align::Centre, false, 0.3,
         true, 0.8);

    cornerScrews(cr, w, h);
}

// Draws one frame into the square that starts at `top`. Nothing clips it, so every part has to
// stay inside the square or it would show in the neighbouring frame.
void drawKnobFrame(cairo_t* cr, double top, double size, int frame, int frames)
{
    const double c = size / 2;
    const double cy = top + c;
    // For size 70 the centre is 35 and the ring 32; with a stroke of 3.2 its outer edge is at
    // 33.6, inside the square. The cap's radius is 24.5, which leaves a gap between cap and ring.
    const double ring = c - 3.0;
    const double cap = c * 0.70;
    const double a0 = knobAngle(0, frames);
    const double a = knobAngle(frame, frames);

    // Track and value arc.
    cairo_set_line_width(cr, 3.2);
    cairo_arc(cr, c, cy, ring, a0, knobAngle(frames - 1, frames));
    cairo_set_source_rgba(cr, 0, 0, 0, 0.75);
    cairo_stroke(cr);
    // Frame 0 shows the bare track. For later frames `a` lies beyond `a0`, as cairo_arc needs: it
    // would add full turns to a smaller end angle.
    if (frame > 0) {
        cairo_arc(cr, c, cy, ring, a0, a);
        setColor(cr, kAccent);
        cairo_stroke(cr);
    }

    // Cap: drop shadow, body with a top-left light, a bright rim.
    cairo_arc(cr, c, cy + 1.5, cap + 1.0, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
    cairo_fill(cr);
    // The small bright circle must lie inside the large one, or the gradient would not cover the
    // cap. Its offset is about 0.57 of the cap's radius, plus its own 0.1, against 1.05.
    cairo_pattern_t* body = cairo_pattern_create_radial(c - cap * 0.35, cy - cap * 0.45, cap * 0.1, c, cy, cap * 1.05);
    cairo_pattern_add_color_stop_rgb(body, 0, 0.42, 0.44, 0.48);
    cairo_pattern_add_color_stop_rgb(body, 0.65, 0.20, 0.21, 0.24);
    cairo_pattern_add_color_stop_rgb(body, 1, 0.11, 0.12, 0.13);
    cairo_arc(cr, c, cy, cap, 0, 2 * kPi);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    cairo_set_line_width(cr, 1.0);
    // Half a pixel in, so that the outer edge of the one-pixel rim meets the edge of the cap.
    cairo_arc(cr, c, cy, cap - 0.5, 0, 2 * kPi);
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, cy - cap, 0, cy + cap);
    cairo_pattern_add_color_stop_rgba(rim, 0, 1, 1, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(rim, 1, 1, 1, 1, 0.04);
    cairo_set_source(cr, rim);
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);

    // Pointer.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, size > 60 ? 3.0 : 2.6);
    // The pointer runs from 25 to 86 percent of the cap's radius, about 6.1 to 21.1 pixels for
    // size 70; the round end adds 1.5 and still stays on the cap.
    cairo_move_to(cr, c + cap * 0.25 * std::cos(a), cy + cap * 0.25 * std::sin(a));
    cairo_line_to(cr, c + cap * 0.86 * std::cos(a), cy + cap * 0.86 * std::sin(a));
    cairo_set_source_rgb(cr, 0.93, 0.94, 0.95);
    cairo_stroke(cr);
    // The next frame of the strip uses the same context; left round, the cap would lengthen the
    // ends of its track and value arc.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

// Stacks the frames downwards, lowest value on top: frame 150 of the 70 pixel strip starts at row
// 10500. The surface must be size * frames high.
void drawKnobStrip(cairo_t* cr, double size, int frames)
{
    for (int frame = 0; frame < frames; ++frame)
        drawKnobFrame(cr, frame * size, size, frame, frames);
}

// Draws one switch position into the 64 x 116 area that starts at `top`. `bypassed` selects the
// lamp, the brighter of the two labels and the direction of the lever, which have to agree.
void drawBypassFrame(cairo_t* cr, double top, bool bypassed)
{
    const double w = 64, h = 116;
    roundedRect(cr, 4, top + 2, w - 8, h - 4, 6);
    cairo_pattern_t* plate = cairo_pattern_create_linear(0, top, 0, top + h);
    cairo_pattern_add_color_stop_rgb(plate, 0, 0.24, 0.26, 0.29);
    cairo_pattern_add_color_stop_rgb(plate, 1, 0.13, 0.14, 0.16);
    cairo_set_source(cr, plate);
    // Keeps the outline in the path, so that the stroke below can edge the same shape.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(plate);
    cairo_set_line_width(cr, 1.0);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
    cairo_stroke(cr);

    // The lamp: lit while the reverberator works.
    const double lampY = top + 16;
    cairo_arc(cr, w / 2, lampY, 5.5, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.7);
    cairo_fill(cr);
    // The glow goes over the dark socket and under the lamp. With radius 11 around top + 16 it
    // begins at top + 5 and stays on the plate.
    if (!bypassed) {
        cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2, lampY, 0, w / 2, lampY, 11);
        cairo_pattern_add_color_stop_rgba(glow, 0, 1.0, 0.72, 0.35, 0.55);
        cairo_pattern_add_color_stop_rgba(glow, 1, 1.0, 0.60, 0.20, 0.0);
        cairo_arc(cr, w / 2, lampY, 11, 0, 2 * kPi);
        cairo_set_source(cr, glow);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
    }
    cairo_pattern_t* lamp = cairo_pattern_create_radial(w / 2 - 1.2, lampY - 1.2, 0.3, w / 2, lampY, 4.2);
    if (bypassed) {
        cairo_pattern_add_color_stop_rgb(lamp, 0, 0.35, 0.27, 0.20);
        cairo_pattern_add_color_stop_rgb(lamp, 1, 0.16, 0.12, 0.09);
    } else {
        cairo_pattern_add_color_stop_rgb(lamp, 0, 1.0, 0.93, 0.75);
        cairo_pattern_add_color_stop_rgb(lamp, 1, 0.92, 0.52, 0.15);
    }
    cairo_arc(cr, w / 2, lampY, 4.2, 0, 2 * kPi);
    cairo_set_source(cr, lamp);
    cairo_fill(cr);
    cairo_pattern_destroy(lamp);

    text(cr, "IN", w / 2, top + 38, 8.5, bypassed ? kLetteringDim : kLettering, Align::Centre, true, 1.0);
    text(cr, "OUT", w / 2, top + 106, 8.5, bypassed ? kLettering : kLetteringDim, Align::Centre, true, 1.0);

    // The toggle: a round bushing and a lever up (in) or down (out).
    const double pivotY = top + 71;
    cairo_arc(cr, w / 2, pivotY, 11, 0, 2 * kPi);
    cairo_pattern_t* bushing = cairo_pattern_create_radial(w / 2 - 3, pivotY - 3, 1, w / 2, pivotY, 11);
    cairo_pattern_add_color_stop_rgb(bushing, 0, 0.75, 0.77, 0.80);
    cairo_pattern_add_color_stop_rgb(bushing, 1, 0.22, 0.23, 0.25);
    cairo_set_source(cr, bushing);
    cairo_fill(cr);
    cairo_pattern_destroy(bushing);
    cairo_arc(cr, w / 2, pivotY, 6.5, 0, 2 * kPi);
    cairo_set_source_rgb(cr, 0.08, 0.08, 0.09);
    cairo_fill(cr);

    // The pivot is at top + 71, so the tip lies at top + 50 when in and top + 92 when out, towards
    // the label that is lit.
    const double tipY = bypassed ? pivotY + 21 : pivotY - 21;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 7);
    // The shadow is wider than the lever and set one pixel to the right; it must be drawn first,
    // so that only its edge shows.
    cairo_move_to(cr, w / 2 + 1, pivotY + 1);
    cairo_line_to(cr, w / 2 + 1, tipY + (bypassed ? 2 : 1));
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_stroke(cr);
    // The gradient runs across the lever, not along it: from x = 28 to 36 with the brightest point
    // at 31.2, just left of the middle, which makes the stroke look round.
    cairo_pattern_t* lever = cairo_pattern_create_linear(w / 2 - 4, 0, w / 2 + 4, 0);
    cairo_pattern_add_color_stop_rgb(lever, 0, 0.55, 0.57, 0.60);
    cairo_pattern_add_color_stop_rgb(lever, 0.4, 0.95, 0.96, 0.97);
    cairo_pattern_add_color_stop_rgb(lever, 1, 0.45, 0.47, 0.50);
    cairo_set_line_width(cr, 6);
    cairo_move_to(cr, w / 2, pivotY);
    cairo_line_to(cr, w / 2, tipY);
    cairo_set_source(cr, lever);
    cairo_stroke(cr);
    cairo_pattern_destroy(lever);
    cairo_arc(cr, w / 2, tipY, 4.5, 0, 2 * kPi);
    cairo_set_source_rgb(cr, 0.88, 0.89, 0.91);
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

// State 0 is the plain button, 1 is lighter with an amber outline, and 2 is darker with its
// contents moved one pixel right and down, so that it looks pushed in. The outline itself stays
// put in all three.
void drawLogoFrame(cairo_t* cr, double top, int state)
{
    const double w = 225, h = 20;
    const double shift = state == 2 ? 1 : 0;
    // The radius is half of the 19 pixel height, so the ends are full half circles. The half-pixel
    // inset keeps the outline's stroke within the frame's 20 rows.
    roundedRect(cr, 0.5, top + 0.5, w - 1, h - 1, 9.5);
    cairo_pattern_t* face = cairo_pattern_create_linear(0, top, 0, top + h);
    // Added to all three channels alike: the top's red goes from 0.22 to 0.28 in state 1 and to
    // 0.18 in state 2.
    const double lift = state == 1 ? 0.06 : (state == 2 ? -0.04 : 0.0);
    cairo_pattern_add_color_stop_rgb(face, 0, 0.22 + lift, 0.24 + lift, 0.27 + lift);
    cairo_pattern_add_color_stop_rgb(face, 1, 0.12 + lift, 0.13 + lift, 0.15 + lift);
    cairo_set_source(cr, face);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(face);
    cairo_set_line_width(cr, 1.0);
    if (state == 1)
        setColor(cr, kAccent, 0.9);
    else
        cairo_set_source_rgba(cr, 1, 1, 1, 0.16);
    cairo_stroke(cr);

    const Rgb lettering = state == 1 ? hex(0xf2f4f6) : (state == 2 ? hex(0xb0b6bd) : kLettering);
    text(cr, "KLV", 50 + shift, top + 14.5 + shift, 11, kAccent, Align::Centre, true, 1.5);
    cairo_rectangle(cr, 72 + shift, top + 5 + shift, 1, 10);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.2);
    cairo_fill(cr);
    text(cr, "visit the maker's site", 146 + shift, top + 14 + shift, 10, lettering, Align::Centre, false, 0.4);
}

// `draw` is called once with a context on a new surface of the given size. A new ARGB32 surface is
// fully transparent, so whatever `draw` leaves unpainted stays transparent in the PNG.
template <typename Draw>
bool writeImage(const std::string& folder, const char* name, int width, int height, Draw draw)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    draw(cr);
    cairo_destroy(cr);
    const std::string path = folder + "/" + name;
    // A surface that could not be created ends up here too: cairo returns an error object, ignores
    // drawing on it and reports the failure on writing. The folder must already exist, as cairo
    // does not make it.
    const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!written)
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return written;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = true;
    // `&=` does not short-circuit, so a failed image does not keep the others from being written,
    // and each failure gets its own message. The number that begins each file name is the image's
    // id in the plug-in.
    ok &= writeImage(folder, "12100-front-panel.png", 435, 327, drawFrontPanel);
    ok &= writeImage(folder, "12200-rear-panel.png", 435, 327, drawRearPanel);
    // Two frames of 116 make 232 rows: the working position first, the bypassed one below it.
    ok &= writeImage(folder, "12132-bypass-switch.png", 64, 232, [](cairo_t* cr) {
        drawBypassFrame(cr, 0, false);
        drawBypassFrame(cr, 116, true);
    });
    // 301 frames make the strips 21070 and 16555 rows high. The size and frame count passed to
    // drawKnobStrip() must match the surface's.
    ok &= writeImage(folder, "12171-big-knob.png", 70, 70 * 301, [](cairo_t* cr) { drawKnobStrip(cr, 70, 301); });
    ok &= writeImage(folder, "12177-small-knob.png", 55, 55 * 301, [](cairo_t* cr) { drawKnobStrip(cr, 55, 301); });
    ok &= writeImage(folder, "19003-logo-button.png", 225, 60, [](cairo_t* cr) {
        for (int state = 0; state < 3; ++state)
            drawLogoFrame(cr, state * 20, state);
    });
    // Exit status 1 means at least one image was not written, 2 a wrong call.
    return ok ? 0 : 1;
}
