/*
 * Draws the front or the rear panel alone, without the editor, with its controls set from a single
 * value. The constructor opens a frame, zooms it and fills a container with filmstrip and text
 * controls, which pick their picture or draw their line when the frame is drawn. The two build
 * functions share bitmaps and fonts among the controls and drop their own references at the end.
 * The knobs of the front panel are also noted in an array, from which callers fetch them. A PNG
 * file can be written from a headless frame only.
 */
#include "PanelPreview.h"

#include "CKLVBitmap.h"
#include "CKLVBitmapWrapper.h"
#include "KLVBaseControl.h"
#include "KLVDrawContext.h"
#include "KLVEngineModule.h"
#include "KLVFloatToString.h"
#include "KLVParameterTable.h"
#include "KLVResource.h"
#include "KLVResourceData.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Shows one frame of a vertical filmstrip, picked by the value.
class FilmstripControl : public KLVBaseControl {
public:
    // The base class gets the rectangle of a single frame, not of the whole strip, so the control
    // is as large as what it shows.
    FilmstripControl(KLVBitmap* bitmap, double x, double y, int32_t tag, int32_t frames)
        : KLVBaseControl(bitmap, frameRect(bitmap, x, y, frames), tag, 5), frames(std::max(frames, 1))
    {
    }

    void draw(KLVDrawContext* context) override
    {
        const double frameHeight = rect.bottom - rect.top;
        // Rounds to the nearest frame: of 301 frames, value 0.25 shows frame 75 and value 1 shows
        // frame 300, the last. The value must lie in 0..1, or the offset leaves the strip.
        const int frame = int(value * (frames - 1) + 0.5);
        context->drawBitmap(bitmap, rect, {0, frameHeight * frame}, 1.0f);
    }

private:
    static KLVRect frameRect(KLVBitmap* bitmap, double x, double y, int32_t frames)
    {
        // A strip that claims no frames is shown as one frame.
        return {x, y, x + bitmap->getWidth(), y + bitmap->getHeight() / std::max(frames, 1)};
    }

    // At least 1, so that a strip of one frame stays at frame 0 for any value.
    int32_t frames;
};

// One centred line of text in a font and colour.
class TextControl : public KLVBaseControl {
public:
    // The control takes a reference of its own to the font and gives it back when destroyed, so
    // whoever created the font may forget it as soon as the controls are made.
    TextControl(const KLVRect& rect, std::string text, KLVFont* font, KLVColor color, int32_t align)
        : KLVBaseControl(nullptr, rect, -1, 13), text(std::move(text)), font(font), color(color), align(align)
    {
        font->remember();
    }
    ~TextControl() override { font->forget(); }

    void draw(KLVDrawContext* context) override
    {
        context->setFont(font);
        context->setFontColor(color);
        context->drawString(text.c_str(), rect, align);
    }

private:
    std::string text;
    KLVFont* font;
    KLVColor color;
    int32_t align;
};

// The caller holds a reference to the result and has to drop it with forget().
KLVBitmap* image(int32_t id)
{
    return new Veltrane::CKLVBitmapWrapper(new CKLVBitmap(id));
}

// What the value label under a knob says at `value`.
std::string valueText(int32_t index, double value)
{
    // Output and transpose have their own display function. Tune runs from -100 to 100 around the
    // middle, so 0.75 says 50, and the others are percentages, so 0.25 says 25.
    char text[32] = {};
    char unit[32] = {};
    if (index == kParamOutput || index == kParamTranspose)
        getParameterDisplay(index, text, value);
    else
        floatToString(0, text, float(index == kParamTune ? (value - 0.5) * 200 : value * 100));
    getParameterUnit(index, unit);
    return std::string(text) + " " + unit;
}

// Adds seven knobs, each with its value label, and the bypass switch, all set from `value`.
void buildFront(Veltrane::CKLVViewContainerWrapper& panel, double value, KLVBaseControl** knobControls)
{
    struct Knob {
        int32_t index;
        double x, y;
        KLVRect label;
    };
    // Each row holds the knob's left and top corner in panel coordinates and the rectangle of its
    // label; the knob's size comes from its bitmap.
    const Knob knobs[] = {
        {kParamDecay, 38, 69, {45, 139, 108, 153}},      {kParamTranspose, 181, 69, {186, 139, 249, 153}},
        {kParamDamp, 323, 69, {329, 139, 392, 153}},     {kParamMix, 38, 217, {46, 287, 109, 301}},
        {kParamOutput, 323, 217, {329, 287, 392, 301}}, {kParamTune, 118, 151, {115, 204, 178, 218}},
        {kParamDetune, 261, 151, {258, 204, 321, 218}},
    };
    KLVBitmap* big = image(kResourceBigKnob);
    KLVBitmap* small = image(kResourceSmallKnob);
    KLVBitmap* bypass = image(kResourceBypassSwitch);
    KLVFont* font = createFont("Arial", 0, 11);
    for (const Knob& knob : knobs) {
        const bool isSmall = knob.index == kParamTune || knob.index == kParamDetune;
        auto* control = new FilmstripControl(isSmall ? small : big, knob.x, knob.y, knob.index, 301);
        control->value = value;
        panel.addView(control);
        // Filed under the parameter index and not the row, so the order of the table is free, but
        // the indices used in it must fit the array of seven.
        knobControls[knob.index] = control;
        panel.addView(new TextControl(knob.label, valueText(knob.index, value), font, {0, 0, 0, 255}, 1));
    }
    auto* bypassSwitch = new FilmstripControl(bypass, 186, 202, kParamBypass, 2);
    // The switch has two pictures only, so the value is forced to one end: from 0.5 upwards it
    // shows as on.
    bypassSwitch->value = value >= 0.5 ? 1.0 : 0.0;
    panel.addView(bypassSwitch);
    // Given up only now, after the last control that uses them has been made.
    big->forget();
    small->forget();
    bypass->forget();
    font->forget();
}

void buildRear(Veltrane::CKLVViewContainerWrapper& panel, double value)
{
    KLVBitmap* logo = image(kResourceLogoButton);
    // Three frames: value 0 shows the first, 0.5 the middle one and 1 the last.
    auto* button = new FilmstripControl(logo, 105, 191, 14, 3);
    button->value = value;
    panel.addView(button);
    logo->forget();
    KLVFont* small = createFont("Helvetica", 0, 10);
    KLVFont* large = createFont("Helvetica", 0, 13);
    const KLVColor light{0xf0, 0xf0, 0xf0, 0xff};
    panel.addView(new TextControl({325, 110, 450, 126}, "v. 1.9.0", small, light, 0));
    panel.addView(new TextControl({106, 292, 331, 308}, "VST PlugIn Technology by Steinberg", large, light, 1));
    small->forget();
    large->forget();
}

}  // namespace

PanelPreview::PanelPreview(bool rearPanel, double value, double zoom, void* parent, VSTGUI::PlatformType type)
{
    const VSTGUI::CRect size(0, 0, kWidth, kHeight);
    frame = new VSTGUI::CFrame(size, nullptr);
    frame->open(parent, type);
    frame->setBackgroundColor({0x1e, 0x1e, 0x1e, 0xff});
    // The zoomed size is cut to whole pixels, so that a fraction never adds a pixel that the panel
    // only partly covers.
    frame->setSize(std::trunc(size.getWidth() * zoom), std::trunc(size.getHeight() * zoom));
    // The zoom lies in the frame's transform alone; the container and its controls keep their
    // unzoomed coordinates.
    frame->setTransform(VSTGUI::CGraphicsTransform::scale(zoom, zoom));

    auto* container = new VSTGUI::CViewContainer(size);
    container->setMouseableArea(size);
    panel = std::make_unique<Veltrane::CKLVViewContainerWrapper>(container, nullptr, false);
    panel->setBackground(rearPanel ? kResourceRearPanel : kResourceFrontPanel);
    if (rearPanel)
        buildRear(*panel, value);
    else
        buildFront(*panel, value, knobs);
    // The container joins the frame once it is filled.
    frame->addView(container);
}

PanelPreview::~PanelPreview()
{
    // Runs before the members are destroyed, so the frame closes while the panel's wrapper still
    // exists.
    frame->close();
}

KLVBaseControl* PanelPreview::knob(int index) const
{
    // Any index outside 0..6 gives null instead of reading past the array.
    return index >= 0 && index < 7 ? knobs[index] : nullptr;
}

bool PanelPreview::writePNG(const char* path) const
{
    // The cast gives null for a frame opened in a real window, and the function then returns
    // false.
    auto* headless = dynamic_cast<VSTGUI::HeadlessPlatformFrame*>(frame->getPlatformFrame());
    return headless && headless->writePNG(path);
}
