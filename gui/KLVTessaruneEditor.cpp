#include "KLVTessaruneEditor.h"

#include "KLVAnimKnob.h"
#include "KLVBuildCredit.h"
#include "KLVEngineModule.h"
#include "KLVFloatToString.h"
#include "KLVGuiGlobals.h"
#include "KLVHelpLinks.h"
#include "KLVKickButton.h"
#include "KLVMasterGraphicalEngine.h"
#include "KLVOnOffButton.h"
#include "KLVParameterTable.h"
#include "KLVResource.h"
#include "KLVResourceData.h"
#include "KLVTextLabel.h"
#include "KLVViewContainer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>

namespace {

// Gives back one reference to an engine resource.
struct ForgetResource {
    void operator()(KLVResource* resource) const
    {
        if (resource)
            resource->forget();
    }
};
template <class Resource>
using HeldResource = std::unique_ptr<Resource, ForgetResource>;

constexpr int32_t kKnobFrames = 301;
constexpr int32_t kSwitchFrames = 2;
constexpr int32_t kLogoFrames = 3;
constexpr double kKnobWheelStep = 0.05;
constexpr double kValueLabelHeight = 14;
// The front panel's title bar, where a click shows the rear panel.
constexpr double kTitleBarHeight = 42;

constexpr KLVColor kValueTextColor{0x00, 0x00, 0x00, 0xff};
constexpr KLVColor kRearTextColor{0xf0, 0xf0, 0xf0, 0xff};
constexpr const char* kValueTextBeforeValues = "BETATEXT";
constexpr const char* kVersionText = "v. 1.9.0";

// A value text: 8 characters at most, then a unit of at most 7.
constexpr size_t kValueTextSize = 32;
constexpr size_t kMaxUnitLength = 7;

// A control that no twin took over is still its maker's to delete.
template <class Control>
Control* place(KLVViewContainer* panel, Control* control, const char* tooltip)
{
    control->setTooltip(tooltip);
    if (panel->addView(control))
        return control;
    delete control;
    return nullptr;
}

KLVTextLabel* makeLabel(const KLVRect& rect, int32_t tag, int32_t align, const char* text, KLVFont* font,
                        const KLVColor& color)
{
    auto* label = new KLVTextLabel(rect, tag, nullptr, align);
    label->setFontColor(color);
    label->setText(text);
    label->setFont(font);
    return label;
}

// What the label under knob `index` shows: the host's own text for Output
// and Transpose, a whole number for the others, then the unit.
void writeValueText(int32_t index, double value, char (&text)[kValueTextSize])
{
    if (index == kParamOutput || index == kParamTranspose)
        getParameterDisplay(index, text, value);
    else if (index == kParamTune)
        floatToString(0, text, float((value - 0.5) * 200.0));
    else
        floatToString(0, text, float(value * 100.0));
    char unit[kValueTextSize] = {};
    getParameterUnit(index, unit);
    const size_t length = std::strlen(text);
    std::snprintf(text + length, kValueTextSize - length, "%.*s", int(kMaxUnitLength), unit);
}

// A knob of the front panel with the value label under it. The knob stands at
// (x, y) and is one frame of its filmstrip high; the label spans
// labelLeft..labelRight from the knob's bottom edge, `labelLift` higher.
struct KnobRow {
    int32_t index;
    double x, y;
    double labelLeft, labelRight, labelLift;
    double defaultValue;
    const char* knobTooltip;
    const char* labelTooltip;
};

// One embedded image for the rows that show it: asked for before them and
// given back after them, each control keeping a reference of its own. An
// image that the engine cannot give, or gives empty, is none.
class RowImage {
public:
    RowImage(KLVMasterGraphicalEngine* engine, int32_t resourceId, int32_t frames)
        : bitmap(engine->createBitmap(resourceId, 0)), frames(frames)
    {
        if (bitmap && (bitmap->getWidth() <= 0 || bitmap->getHeight() / frames <= 0))
            bitmap.reset();
    }

    explicit operator bool() const { return bool(bitmap); }
    KLVBitmap* get() const { return bitmap.get(); }
    // One frame of the image with its top-left corner at (x, y).
    KLVRect frameAt(double x, double y) const
    {
        return {x, y, x + bitmap->getWidth(), y + bitmap->getHeight() / frames};
    }

private:
    HeldResource<KLVBitmap> bitmap;
    int32_t frames;
};

// In the order they are built: later controls lie above earlier ones.
constexpr KnobRow kSmallKnobs[] = {
    {kParamTune, 118, 151, 115, 178, 2, 0.5, "Tunes a string system by -100 to +100 cents",
     "The tune of a string system"},
    {kParamDetune, 261, 151, 258, 321, 2, 0.0, "Detunes a string system", "The Detun of a string system"},
};
// Decay and Damp reset to 0.5, not to their parameter defaults.
constexpr KnobRow kBigKnobs[] = {
    {kParamDecay, 38, 69, 45, 108, 0, 0.5, "Sets the reverberation decay time", "The reverberation decay time"},
    {kParamDamp, 323, 69, 329, 392, 0, 0.5, "Sets the damping factor for high frequencies",
     "The damping factor for high frequencies"},
    {kParamOutput, 323, 217, 329, 392, 0, 0.5, "Sets output level in the range of \u2013oo to +12 dB",
     "The output level"},
    {kParamMix, 38, 217, 46, 109, 0, 0.25, "Sets the ratio between a dry and effected signal",
     "The ratio between a dry and effected signal"},
    {kParamTranspose, 181, 69, 186, 249, 0, 0.5, "Sets the transposition for a string system",
     "The transposition for a string system"},
};

// The knobs of `rows`, all showing `image`, each with its label, filed by
// parameter index.
void addKnobs(KLVViewContainer* panel, const RowImage& image, std::span<const KnobRow> rows, KLVAnimKnob** knobs,
              KLVTextLabel** labels)
{
    for (const KnobRow& row : rows) {
        const KLVRect knobRect = image.frameAt(row.x, row.y);
        auto* knob = new KLVAnimKnob(knobRect, row.index, image.get(), kKnobFrames);
        knob->setDefaultValue(row.defaultValue);
        knob->setWheelIncrement(kKnobWheelStep);
        knobs[row.index] = place(panel, knob, row.knobTooltip);

        // Positioned by the knob's image, so it goes with it.
        const double labelTop = knobRect.bottom - row.labelLift;
        labels[row.index] = place(panel,
                                  makeLabel({row.labelLeft, labelTop, row.labelRight, labelTop + kValueLabelHeight},
                                            row.index, kKLVAlignCentre, kValueTextBeforeValues, gFontArial11,
                                            kValueTextColor),
                                  row.labelTooltip);
    }
}

}  // namespace

KLVBaseEditor* createEditor(KLVMasterGraphicalEngine* engine)
{
    return new KLVTessaruneEditor(engine);
}

KLVTessaruneEditor::KLVTessaruneEditor(KLVMasterGraphicalEngine* engine)
{
    this->engine = engine;
    const HeldResource<KLVBitmap> panel(engine->createBitmap(kResourceFrontPanel, 0));
    if (panel)
        rect = {0, 0, double(panel->getWidth()), double(panel->getHeight())};
}

void KLVTessaruneEditor::open()
{
    // The editor's own references, given back at the end whatever was built:
    // each label that shows one holds its own.
    const HeldResource<KLVFont> creditFont(createFont("Helvetica", 0, 13));
    const HeldResource<KLVFont> versionFont(createFont("Helvetica", 0, 10));

    engine->setBackground(kResourceFrontPanel);
    frontPanel = engine->createViewContainer(rect);
    if (frontPanel) {
        frontPanel->setBackground(kResourceFrontPanel);
        engine->addView(frontPanel);
    }
    // Hidden until the title bar is clicked.
    rearPanel = engine->createViewContainer(rect);
    if (rearPanel) {
        rearPanel->setBackground(kResourceRearPanel);
        buildRearPanel(versionFont.get(), creditFont.get());
    }
    if (frontPanel)
        buildFrontPanel();
}

void KLVTessaruneEditor::buildRearPanel(KLVFont* versionFont, KLVFont* creditFont)
{
    frontPanelButton = place(rearPanel, new KLVKickButton(rect, kTagShowFrontPanel, nullptr),
                             "Click to open the Front Panel");
    versionLabel = place(rearPanel,
                         makeLabel({325, 110, 450, 126}, kTagShowFrontPanel, kKLVAlignLeft, kVersionText,
                                   versionFont, kRearTextColor),
                         nullptr);
    if (const RowImage logo(engine, kResourceLogoButton, kLogoFrames); logo) {
        char tooltip[kTooltipBufferSize];
        std::snprintf(tooltip, sizeof tooltip, "Click to visit the KLV web site: %s", kWebSiteAddress);
        logoButton = place(rearPanel, new KLVKickButton(logo.frameAt(105, 191), kTagOpenWebSite, logo.get()), tooltip);
    }
    creditLabel = place(rearPanel,
                        makeLabel({106, 292, 331, 308}, kTagShowFrontPanel, kKLVAlignCentre, buildCreditText(),
                                  creditFont, kRearTextColor),
                        nullptr);
}

void KLVTessaruneEditor::buildFrontPanel()
{
    if (const RowImage image(engine, kResourceBypassSwitch, kSwitchFrames); image) {
        auto* button = new KLVOnOffButton(image.frameAt(186, 202), kParamBypass, image.get());
        button->setControlOption(1);
        bypassSwitch = place(frontPanel, button, "Turns the reverberator into bypass mode");
    }
    if (const RowImage image(engine, kResourceSmallKnob, kKnobFrames); image)
        addKnobs(frontPanel, image, kSmallKnobs, knobs, valueLabels);
    if (const RowImage image(engine, kResourceBigKnob, kKnobFrames); image)
        addKnobs(frontPanel, image, kBigKnobs, knobs, valueLabels);
    rearPanelButton = place(frontPanel, new KLVKickButton({0, 0, rect.right, kTitleBarHeight}, kTagShowRearPanel, nullptr),
                            "Click on the label to open the Rear Panel");
}

void KLVTessaruneEditor::close()
{
    frontPanel = nullptr;
    rearPanel = nullptr;
    bypassSwitch = nullptr;
    std::fill(std::begin(knobs), std::end(knobs), nullptr);
    std::fill(std::begin(valueLabels), std::end(valueLabels), nullptr);
    rearPanelButton = nullptr;
    frontPanelButton = nullptr;
    versionLabel = nullptr;
    creditLabel = nullptr;
    logoButton = nullptr;
}

void KLVTessaruneEditor::parameterChanged(int32_t index, double value)
{
    // Hosts and files may hand over anything: the texts, the semitone count
    // and the switch's rounding are only defined for 0..1.
    if (std::isnan(value))
        return;
    value = std::clamp(value, 0.0, 1.0);
    if (index >= 0 && index < kNumKnobs) {
        showKnobValue(index, value);
    } else if (index == kParamBypass && bypassSwitch) {
        bypassSwitch->setValue(double(int(value + 0.5)));
        bypassSwitch->setDirty();
    }
}

void KLVTessaruneEditor::showKnobValue(int32_t index, double value)
{
    KLVAnimKnob* knob = knobs[index];
    KLVTextLabel* label = valueLabels[index];
    if (!knob || !label)
        return;
    // Moved without a report back: the value came from the model.
    knob->setValue(value);
    knob->setDirty();
    char text[kValueTextSize] = {};
    writeValueText(index, value, text);
    label->setText(text);
    label->setDirty();
}

void KLVTessaruneEditor::valueChanged(int32_t tag, double value)
{
    // The kick buttons report only their press: their value says nothing.
    switch (tag) {
    case kTagShowRearPanel:
        if (rearPanel)
            engine->addView(rearPanel);
        return;
    case kTagShowFrontPanel:
        if (rearPanel)
            engine->removeView(rearPanel);
        return;
    case kTagOpenWebSite:
        openWebSite();
        return;
    default:
        if (tag >= 0 && tag < kNumParameters)
            engine->setParameterFromGUI(tag, value);
        return;
    }
}

void KLVTessaruneEditor::idle() {}
