// The preset bar's controls, driven through the headless frame as a user
// would drive them, and seen through its pixels and through a context that
// writes down what they draw.
#include "EngineFixture.h"
#include "KLVDrawContext.h"
#include "KLVGuiGlobals.h"
#include "KLVModuleInit.h"
#include "PresetBarControls.h"
#include "ScopedConfigHome.h"
#include "UserKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using VSTGUI::kLButton;
using VSTGUI::kMButton;
using VSTGUI::kRButton;
using VSTGUI::kShift;

// The fixture paints the bar in this colour, and the pixel helpers measure against it. Changing it
// shifts what counts as drawn in pixelsOffTheBar and the resting arrow colour that blend works
// out.
constexpr KLVColor kBarColor{0x1e, 0x1e, 0x1e, 0xff};

// Writes red, green, blue and alpha as two lowercase digits each, so kBarColor becomes "1e1e1eff".
// Alpha is part of the text, so two colours that differ only in opacity still compare as different
// in a log.
std::string hex(const KLVColor& c)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x", c.red, c.green, c.blue, c.alpha);
    return text;
}

// %g drops trailing zeros and rounds to six significant digits: 2.0 reads "2" and 316.5 stays
// "316.5". Comparing rectangles as text therefore ignores the tiny rounding errors that an exact
// comparison of doubles would trip over.
std::string rectText(const KLVRect& r)
{
    char text[96];
    std::snprintf(text, sizeof text, "(%g, %g)-(%g, %g)", r.left, r.top, r.right, r.bottom);
    return text;
}

// Compares pointers, not font properties, so a control has to draw with the shared global font
// itself. An equal font held in another object would be logged as "other font".
std::string fontName(const KLVFont* font)
{
    if (font == gFontArial10)
        return "Arial10";
    if (font == gFontArial11)
        return "Arial11";
    if (font == gFontArial14)
        return "Arial14";
    return "other font";
}

// A drawing context that writes down every call, one line each.
class DrawLog : public KLVDrawContext {
public:
    // std::to_string writes six decimals, so 1.2 becomes "1.200000" and the first four characters
    // leave "1.20". A width of 10 or more would keep one decimal less.
    void setLineWidth(double width) override { note("width " + std::to_string(width).substr(0, 4)); }
    void moveTo(const KLVPoint&) override { note("moveTo"); }
    void lineTo(const KLVPoint&) override { note("lineTo"); }
    void drawRect(const KLVRect& rect, int32_t style) override
    {
        note("rect " + rectText(rect) + " style " + std::to_string(style));
    }
    // This call and the others that leave their parameters unnamed log the kind of call alone. A
    // test that has to check their coordinates needs the log extended first.
    void drawArc(const KLVRect&, float, float, int32_t) override { note("arc"); }
    void drawEllipse(const KLVRect&, int32_t) override { note("ellipse"); }
    void drawPoint(const KLVPoint&, const KLVColor&) override { note("point"); }
    void drawPolygon(const KLVPoint* points, int32_t count, int32_t style) override
    {
        // Copies the vertices, because the log is returned to the test and read after the draw
        // call, when the caller's array may be gone.
        polygons.emplace_back(points, points + count);
        note("polygon " + std::to_string(count) + " style " + std::to_string(style));
    }
    void drawBitmap(KLVBitmap*, const KLVRect&, const KLVPoint&, float) override { note("bitmap"); }
    void drawString(const char* text, const KLVRect& rect, int32_t align) override
    {
        // The text and its rectangle are appended together, so the same index in strings and
        // stringRects belongs to one call. The glow test pairs them that way.
        strings.push_back(text);
        stringRects.push_back(rect);
        note("string \"" + std::string(text) + "\" " + rectText(rect) + " align " + std::to_string(align));
    }
    void setFont(KLVFont* font) override { note("font " + fontName(font)); }
    void setFillColor(const KLVColor& color) override { note("fill " + hex(color)); }
    void setFrameColor(const KLVColor& color) override { note("frame " + hex(color)); }
    void setFontColor(const KLVColor& color) override { note("fontColor " + hex(color)); }
    void beginDraw() override { note("begin"); }
    void endDraw() override { note("end"); }

    // Holds the calls in the order they were made. Tests compare the whole list, so an added,
    // missing or reordered drawing step fails them even when the picture would look the same.
    std::vector<std::string> calls;
    std::vector<std::string> strings;
    std::vector<KLVRect> stringRects;
    std::vector<std::vector<KLVPoint>> polygons;

private:
    void note(std::string call) { calls.push_back(std::move(call)); }
};

// Calls draw directly with a new log, without a redraw of the frame. It shows the control's state
// at this moment, and it works for controls on the stack that were never added to the bar.
DrawLog drawn(KLVBaseControl& control)
{
    DrawLog log;
    control.draw(&log);
    return log;
}

// The colour `over` shows through `top` with its alpha.
KLVColor blend(const KLVColor& top, const KLVColor& over)
{
    // A weighted mean per channel. Alpha 255 gives the top value and alpha 0 the one below; 200
    // over 30 at alpha 128 gives (200 * 128 + 30 * 127) / 255 = 115.3, so 115. Dividing by 255.0
    // rather than 255 keeps the fraction that lround needs.
    auto mix = [&](uint8_t a, uint8_t b) { return uint8_t(std::lround((a * top.alpha + b * (255 - top.alpha)) / 255.0)); };
    return {mix(top.red, over.red), mix(top.green, over.green), mix(top.blue, over.blue), 0xff};
}

// Every control of the bar lies in one 435 x 40 strip of the bar's colour.
class PresetBarControls : public ::testing::Test {
protected:
    // GoogleTest runs this once for each suite, and ZoomPercentage inherits it, so it can run
    // several times in one program. The function-local static makes the body run the first time
    // only.
    static void SetUpTestSuite()
    {
        // The fonts and the palette, once per test program, without reading
        // the user's own options.
        static const bool initialised = [] {
            // Has to be declared before moduleInit is called, and it stays in force until the
            // lambda returns, so it covers the whole initialisation.
            ScopedConfigHome noOptions;
            moduleInit();
            return true;
        }();
        (void)initialised;
    }
    void SetUp() override
    {
        // The bar fills the editor from its origin, so a control's own rectangle and the points
        // given to the mouse helpers share one coordinate system. A label at x 95 to 147 is hit at
        // x 120 with no offset to add.
        editor.open();
        bar = editor.addPanel({0, 0, 435, 40});
        bar->setBackgroundColor(kBarColor);
    }

    // Returns the pointer with its own type, so a test can read fields of the concrete control.
    // Tests do not delete a control they passed here; AsBuilt deletes its controls itself because
    // they never join the bar.
    template <class Control>
    Control* add(Control* control)
    {
        bar->addView(control);
        return control;
    }
    VSTGUI::HeadlessPlatformFrame& screen() { return editor.screen(); }
    // A press and a release at one point with the same flags. The answer is the one given to the
    // press; the answer to the release is dropped.
    VSTGUI::CMouseEventResult click(const KLVPoint& at, int32_t buttons)
    {
        const VSTGUI::CMouseEventResult answer = screen().mouseDown({at.x, at.y}, buttons);
        screen().mouseUp({at.x, at.y}, buttons);
        return answer;
    }
    void hoverAt(const KLVPoint& at) { screen().mouseMoved({at.x, at.y}, 0); }
    // One step of a user's hand with the left button.
    enum Hand { kMove, kPress, kRelease, kLeaveTheWindow };
    // The point is ignored for kLeaveTheWindow, since leaving has no position; the step tables
    // still fill it in.
    void act(Hand hand, const KLVPoint& at)
    {
        switch (hand) {
        case kMove: hoverAt(at); break;
        case kPress: screen().mouseDown({at.x, at.y}, kLButton); break;
        case kRelease: screen().mouseUp({at.x, at.y}, kLButton); break;
        case kLeaveTheWindow: screen().mouseExited(); break;
        }
    }
    // For fields a test has written directly, such as edited in the name box. The control is
    // marked dirty first so that the redraw has a reason to paint it again.
    void show(KLVBaseControl& control)
    {
        control.setDirty();
        editor.redraw();
    }
    // Lists the values since changes was last cleared and leaves out the tags. Tests that care
    // which control reported look at editor.changes as well.
    std::vector<double> reported() const
    {
        std::vector<double> values;
        for (const auto& change : editor.changes)
            values.push_back(change.second);
        return values;
    }

    // The screen inside `area`, every pixel.
    std::vector<VSTGUI::CColor> pixels(const KLVRect& area)
    {
        // Goes row by row from the top, with the right and bottom edges left out, so {6, 2, 18,
        // 16} gives 12 * 14 = 168 pixels. Two captures of one area line up index by index, which
        // lets tests compare them directly.
        std::vector<VSTGUI::CColor> seen;
        for (int y = int(area.top); y < int(area.bottom); ++y)
            for (int x = int(area.left); x < int(area.right); ++x)
                seen.push_back(screen().getPixel(x, y));
        return seen;
    }
    // Smoothed letters have many mixed pixels, so the strongest red stands for the text colour. It
    // works because the text is lighter than the bar; an empty area gives 0.
    int brightestRed(const KLVRect& area)
    {
        int brightest = 0;
        for (const VSTGUI::CColor& c : pixels(area))
            brightest = std::max<int>(brightest, c.red);
        return brightest;
    }
    // Counts the pixels whose red or blue is more than 3 away from the bar, which absorbs small
    // rounding differences. Green is not looked at, so a change in green alone would go uncounted.
    int pixelsOffTheBar(const KLVRect& area)
    {
        int count = 0;
        for (const VSTGUI::CColor& c : pixels(area))
            count += std::abs(c.red - kBarColor.red) > 3 || std::abs(c.blue - kBarColor.blue) > 3;
        return count;
    }
    ::testing::AssertionResult shows(int x, int y, const KLVColor& expected, int tolerance = 2)
    {
        // Each colour channel may be off by the tolerance on its own; alpha is not compared. The
        // casts to int in the failure message make the channels print as numbers instead of
        // characters.
        const VSTGUI::CColor seen = screen().getPixel(x, y);
        if (std::abs(seen.red - expected.red) <= tolerance && std::abs(seen.green - expected.green) <= tolerance &&
            std::abs(seen.blue - expected.blue) <= tolerance)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << int(seen.red) << ","
                                             << int(seen.green) << "," << int(seen.blue) << ", not "
                                             << hex(expected);
    }

    // GoogleTest builds a new fixture object for each test, so each one starts with its own editor
    // and its own record of changes.
    TestEditor editor{{0, 0, 435, 40}};
    // Null until SetUp has run, so a derived fixture must call this SetUp before it adds controls.
    Veltrane::CKLVViewContainerWrapper* bar = nullptr;
};

// --- construction ---

TEST_F(PresetBarControls, AsBuilt)
{
    // make is a function so that each control is built only when its turn comes in the loop and is
    // deleted at the end of the same turn.
    struct BuiltCase {
        const char* name;
        std::function<KLVCustomControl*()> make;
        double value;
    };
    const KLVRect place{4, 2, 32, 16};
    // The menu button and the two zoom percentages start at 0.0, the rest at 0.5. The default
    // value is 0.5 for all of them, so the starting value cannot be taken from getDefaultValue.
    const BuiltCase cases[] = {
        {"label", [&] { return new PresetBarLabelButton(place, 41, "COMPARE", gFontArial10); }, 0.5},
        {"double kick", [&] { return new PresetBarDoubleKickLabelButton(place, 46, "Reset", gFontArial10); }, 0.5},
        {"menu", [&] { return new PresetBarMenuButton(place, 49, "MANAGE", gFontArial10); }, 0.0},
        {"scale menu", [&] { return new PresetBarScaleMenuButton(place, 48, "100%", gFontArial10); }, 0.0},
        {"scale", [&] { return new PresetScaleControl(place, 54, "100%", gFontArial10); }, 0.0},
        {"hints", [&] { return new PresetBarHintControl(place, 45, "Show Hints: On", gFontArial10); }, 0.5},
        {"store", [&] { return new PresetBarSaveLoadButton(place, 37, true); }, 0.5},
        {"nudge", [&] { return new PresetBarNudgeControl(place, 20); }, 0.5},
        {"name", [&] { return new PresetBarNameControl(place, 18); }, 0.5},
    };
    for (const BuiltCase& c : cases) {
        KLVCustomControl* control = c.make();
        EXPECT_EQ(control->kind, kKindCustomControl) << c.name;
        EXPECT_EQ(control->bitmap, nullptr) << c.name;
        EXPECT_EQ(control->value, c.value) << c.name;
        EXPECT_EQ(control->getDefaultValue(), 0.5) << c.name;
        delete control;
    }

    PresetBarScaleMenuButton zoom(place, 48, "100%", gFontArial10);
    EXPECT_EQ(zoom.zoomFactor, 1.0);
    EXPECT_FALSE(zoom.zoomRequest);
    EXPECT_STREQ(zoom.text, "100%");
    EXPECT_EQ(zoom.font, gFontArial10);

    // A label keeps at most 31 characters, so this one ends in "characters, fa". A null text gives
    // an empty label.
    PresetBarLabelButton wordy(place, 41, "A label of forty characters, far too long", gFontArial10);
    EXPECT_EQ(std::string(wordy.text), std::string("A label of forty characters, far too long").substr(0, 31));
    PresetBarLabelButton blank(place, 41, nullptr, gFontArial10);
    EXPECT_STREQ(blank.text, "");

    PresetBarNameControl name({154, 2, 300, 16}, 18);
    EXPECT_STREQ(name.numberText, "");
    EXPECT_STREQ(name.nameText, "Default");
    EXPECT_FALSE(name.edited);
    // The number's box is inset by 2 at each side, 154 + 2 and 300 - 2. The name's box is inset by
    // 16, giving 170 and 284, which leaves room for the number at the left.
    EXPECT_EQ(rectText(name.numberRect), "(156, 2)-(298, 16)");
    EXPECT_EQ(rectText(name.nameRect), "(170, 2)-(284, 16)");
}

// --- the label buttons ---

TEST_F(PresetBarControls, CompareAlternatesFromZeroAndIgnoresTheRightButton)
{
    // The value starts at 0.5 and the first press turns it to 0.0, not 1.0. The right click in the
    // middle reports nothing and does not disturb the alternation, so five clicks give four
    // reports.
    auto* compare = add(new PresetBarLabelButton({95, 2, 147, 16}, 41, "COMPARE", gFontArial10));
    const KLVPoint inside{120, 9};
    EXPECT_EQ(click(inside, kLButton), VSTGUI::kMouseEventHandled);
    click(inside, kLButton);
    click(inside, kRButton);
    click(inside, kLButton | kCtrl);  // modifiers do not matter
    click(inside, kLButton);
    // An ASSERT rather than an EXPECT: with too few changes the test stops here instead of reading
    // past the end of the vector below.
    ASSERT_EQ(editor.changes.size(), 4u);
    EXPECT_EQ(editor.changes[0].first, 41);
    EXPECT_EQ(reported(), (std::vector<double>{0.0, 1.0, 0.0, 1.0}));
    EXPECT_EQ(compare->value, 1.0);
}

TEST_F(PresetBarControls, ALabelLightsUnderTheMouseAndWhilePressed)
{
    auto* label = add(new PresetBarLabelButton({95, 2, 147, 16}, 41, "COMPARE", gFontArial10));
    struct Step {
        const char* name;
        Hand hand;
        KLVPoint at;
        bool hover, pressed;
        KLVColor text;
    };
    const KLVPoint inside{120, 9};
    const KLVPoint outside{120, 30};
    // The steps build on one another, each starting from the state the one before it left, so
    // their order matters. While the label is both hovered and pressed, the pressed colour wins.
    // Leaving the window clears both flags without a release.
    const Step steps[] = {
        {"rest", kMove, outside, false, false, gColorLabelText},
        {"enter", kMove, inside, true, false, gColorLabelHover},
        {"press", kPress, inside, true, true, gColorLabelPressed},
        {"release", kRelease, inside, true, false, gColorLabelHover},
        {"press again", kPress, inside, true, true, gColorLabelPressed},
        {"leave while pressed", kLeaveTheWindow, outside, false, false, gColorLabelText},
    };
    for (const Step& step : steps) {
        act(step.hand, step.at);
        EXPECT_EQ(label->hover, step.hover) << step.name;
        EXPECT_EQ(label->pressed, step.pressed) << step.name;
        // The whole log is compared, so this also checks that a label draws its text just once and
        // adds no background or frame.
        EXPECT_EQ(drawn(*label).calls, (std::vector<std::string>{"font Arial10", "fontColor " + hex(step.text),
                                                                 "string \"COMPARE\" (95, 2)-(147, 16) align 1"}))
            << step.name;
    }
}

TEST_F(PresetBarControls, TheFactoryResetAnswersDoubleClicksOnly)
{
    auto* reset = add(new PresetBarDoubleKickLabelButton({272, 2, 364, 16}, 46, "Reset All To Factory", gFontArial10));
    struct PressCase {
        int32_t buttons;
        bool reports;
    };
    // The double-click flag alone decides, whichever button comes with it or none at all. Single
    // presses are still answered with 1, but they report nothing and do not set pressed.
    const PressCase cases[] = {
        {kLButton, false}, {kLButton | kShift, false},  {kRButton, false},
        {kLButton | kDouble, true}, {kRButton | kDouble, true}, {kDouble, true},
    };
    for (const PressCase& c : cases) {
        editor.changes.clear();
        // onMouseDown is called directly and no release follows, so pressed has to be cleared by
        // hand or one case would leak into the next.
        reset->pressed = false;
        KLVPoint where{300, 9};
        int32_t buttons = c.buttons;
        EXPECT_EQ(reset->onMouseDown(where, buttons), 1) << std::hex << c.buttons;
        EXPECT_EQ(editor.changes.size(), c.reports ? 1u : 0u) << std::hex << c.buttons;
        EXPECT_EQ(reset->pressed, c.reports) << std::hex << c.buttons;
    }
    // A double click through the frame: its first click does nothing.
    reset->value = 0.5;
    // The table has left its own reports behind and has moved the value, so both are put back
    // before the double click. One report of 0.0 then shows that just the second press counted.
    editor.changes.clear();
    click({300, 9}, kLButton);
    click({300, 9}, kLButton | kDouble);
    EXPECT_EQ(reported(), (std::vector<double>{0.0}));
}

TEST_F(PresetBarControls, TheHintsTextFollowsTheValue)
{
    auto* hints = add(new PresetBarHintControl({81, 2, 155, 16}, 45, "Show Hints: On", gFontArial10));
    struct TextCase {
        double value;
        const char* text;
    };
    // The switch reads On strictly above 0.5: 0.5 itself gives Off and 0.51 gives On. The last row
    // goes back to Off to show that the text follows in both directions.
    const TextCase cases[] = {{0.0, "Show Hints: Off"}, {1.0, "Show Hints: On"}, {0.5, "Show Hints: Off"},
                              {0.51, "Show Hints: On"}, {0.0, "Show Hints: Off"}};
    for (const TextCase& c : cases) {
        hints->setValue(c.value);
        // The drawing comes before the check of the text field, so that field is tested as it
        // stands after a draw.
        EXPECT_EQ(drawn(*hints).strings, (std::vector<std::string>{c.text})) << c.value;
        EXPECT_STREQ(hints->text, c.text);
    }
    // A click toggles it like any label button.
    hints->setValue(1.0);
    click({100, 9}, kLButton);
    EXPECT_EQ(reported(), (std::vector<double>{0.0}));
    EXPECT_EQ(drawn(*hints).strings, (std::vector<std::string>{"Show Hints: Off"}));
}

// --- the menu buttons ---

TEST_F(PresetBarControls, AMenuButtonGlowsWhileItsPanelIsShown)
{
    auto* manage = add(new PresetBarMenuButton({40, 2, 88, 16}, 49, "MANAGE", gFontArial10));
    click({60, 9}, kLButton);
    EXPECT_EQ(reported(), (std::vector<double>{1.0}));

    const DrawLog glowing = drawn(*manage);
    // The glow is the text drawn sixteen times around its place, eight times at a distance of 2
    // and eight at 1, and then once more at the place itself. The ASSERT keeps the indexing below
    // within the vectors.
    ASSERT_EQ(glowing.strings.size(), 17u);
    const KLVPoint offsets[] = {{2, 0}, {2, 2},  {0, 2},  {-2, 2}, {-2, 0}, {-2, -2}, {0, -2}, {2, -2},
                                {1, 0}, {1, 1},  {0, 1},  {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1},
                                {0, 0}};
    for (size_t i = 0; i < 17; ++i) {
        const KLVRect expected{40 + offsets[i].x, 2 + offsets[i].y, 88 + offsets[i].x, 16 + offsets[i].y};
        EXPECT_EQ(rectText(glowing.stringRects[i]), rectText(expected)) << i;
    }
    // Call 0 sets the font and call 1 the glow colour, calls 2 to 17 are the sixteen shifted
    // strings, and call 18 switches to the colour of the final text. That text has to come last or
    // the glow would cover it.
    EXPECT_EQ(glowing.calls[1], "fontColor " + hex(gColorLabelGlow));
    EXPECT_EQ(glowing.calls[18], "fontColor " + hex(gColorLabelPressed));

    // At 0.5 and below it draws as a label.
    for (double value : {0.5, 0.0}) {
        manage->value = value;
        EXPECT_EQ(drawn(*manage).strings.size(), 1u) << value;
    }
    // The zoom panel's percentage never glows.
    PresetScaleControl scale({40, 2, 68, 16}, 54, "100%", gFontArial10);
    // The same value that makes the menu button glow leaves this one as a plain label in its
    // resting colour.
    scale.value = 1.0;
    EXPECT_EQ(drawn(scale).calls, (std::vector<std::string>{"font Arial10", "fontColor " + hex(gColorLabelText),
                                                            "string \"100%\" (40, 2)-(68, 16) align 1"}));
}

// Both zoom percentages act alike.
class ZoomPercentage : public PresetBarControls, public ::testing::WithParamInterface<bool> {
protected:
    // The base SetUp comes first because add needs the bar. Both variants get the same place and
    // tag and are held through the PresetBarScaleMenuButton pointer, so each test body runs
    // unchanged on either.
    void SetUp() override
    {
        PresetBarControls::SetUp();
        if (GetParam())
            zoom = add(new PresetScaleControl({40, 2, 68, 16}, 54, "100%", gFontArial10));
        else
            zoom = add(new PresetBarScaleMenuButton({40, 2, 68, 16}, 54, "100%", gFontArial10));
    }
    bool wheel(float distance, int32_t buttons = 0) { return screen().wheel({inside.x, inside.y}, distance, buttons); }

    PresetBarScaleMenuButton* zoom = nullptr;
    // The centre of the zoom control's rectangle: (40 + 68) / 2 and (2 + 16) / 2. Moving the
    // control means moving this point too.
    const KLVPoint inside{54, 9};
};

INSTANTIATE_TEST_SUITE_P(BarAndPanel, ZoomPercentage, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "PresetScaleControl" : "PresetBarScaleMenuButton"; });

TEST_P(ZoomPercentage, TheWheelMovesTheFactorWithinItsRange)
{
    struct WheelCase {
        const char* name;
        double start;
        float distance;
        int notches;
        int32_t buttons;
        double factor;
    };
    // A full notch adds 0.05, or 0.01 with Shift, and a turn of 7.5 still counts as one. A
    // distance of up to a tenth scales the step instead: 0.05 * 0.05 gives 1.0025, and -0.1 * 0.01
    // gives 0.999. The result is held between 0.7 and 4.0, so ten notches up from 3.9 end at 4.0.
    // A NaN leaves the factor alone but is still reported like any other turn.
    const WheelCase cases[] = {
        {"ten notches up", 1.0, 1.0f, 10, 0, 1.5},
        {"ten fine notches up", 1.0, 1.0f, 10, kShift, 1.1},
        {"a big turn is one notch", 1.0, 7.5f, 1, 0, 1.05},
        {"down", 1.0, -1.0f, 2, 0, 0.9},
        {"a fraction of a notch", 1.0, 0.05f, 1, 0, 1.0025},
        {"a tenth is still a fraction", 1.0, 0.1f, 1, 0, 1.005},
        {"a fraction down, fine", 1.0, -0.1f, 1, kShift, 0.999},
        {"stops at 400 %", 3.9, 1.0f, 10, 0, 4.0},
        {"stops at 70 %", 0.8, -1.0f, 10, 0, 0.7},
        {"no number is no turn", 1.2, std::numeric_limits<float>::quiet_NaN(), 1, 0, 1.2},
    };
    for (const WheelCase& c : cases) {
        zoom->zoomFactor = c.start;
        zoom->value = 0.0;
        editor.changes.clear();
        for (int i = 0; i < c.notches; ++i) {
            // Cleared before each notch, so the check below proves that this very notch raised the
            // flag, not an earlier one.
            zoom->zoomRequest = false;
            EXPECT_TRUE(wheel(c.distance, c.buttons)) << c.name;
            EXPECT_TRUE(zoom->zoomRequest) << c.name;
        }
        // Ten additions of 0.05 gather rounding errors, and the distance arrives as a float, so
        // the factor is compared with a small tolerance.
        EXPECT_NEAR(zoom->zoomFactor, c.factor, 1e-7) << c.name;
        // Each notch reports the unchanged value.
        EXPECT_EQ(reported(), std::vector<double>(size_t(c.notches), 0.0)) << c.name;
        EXPECT_EQ(zoom->value, 0.0) << c.name;
    }
}

TEST_P(ZoomPercentage, ADoubleClickOrAModifiedClickResetsTo100Percent)
{
    struct PressCase {
        const char* name;
        int32_t buttons;
        bool reset;
        int32_t answer;
        std::vector<double> reports;
    };
    // Ctrl, Alt or a double click resets whatever the button, and the answer is then 4 instead of
    // 1. Shift and Super change nothing about a plain left click. The right button alone reports
    // nothing, yet it still clears zoomRequest, as the row's false for reset is checked against
    // the flag too.
    const PressCase cases[] = {
        {"double click", kLButton | kDouble, true, 4, {0.0}},
        {"Ctrl-click", kLButton | kCtrl, true, 4, {0.0}},
        {"Alt-click", kLButton | kAltKey, true, 4, {0.0}},
        {"Ctrl with the right button", kRButton | kCtrl, true, 4, {0.0}},
        {"Super-click is a plain click", kLButton | kSuper, false, 1, {0.0}},
        {"Shift-click is a plain click", kLButton | kShift, false, 1, {0.0}},
        {"the right button alone does nothing", kRButton, false, 1, {}},
    };
    for (const PressCase& c : cases) {
        zoom->zoomFactor = 2.5;
        // Starts the flag at the opposite of what is expected, so a press that fails to write it
        // cannot pass by luck.
        zoom->zoomRequest = !c.reset;
        zoom->value = 1.0;
        editor.changes.clear();
        KLVPoint where = inside;
        int32_t buttons = c.buttons;
        EXPECT_EQ(zoom->onMouseDown(where, buttons), c.answer) << c.name;
        EXPECT_EQ(zoom->zoomRequest, c.reset) << c.name;
        EXPECT_EQ(zoom->zoomFactor, c.reset ? 1.0 : 2.5) << c.name;
        EXPECT_EQ(reported(), c.reports) << c.name;
    }
}

TEST_P(ZoomPercentage, ThroughTheFrameADoubleClickOpensThenResets)
{
    // Two notches take the factor to 1.1, so the reset at the end has something to undo. They also
    // leave zoomRequest raised, so finding it false after the first click shows that the click
    // cleared it.
    wheel(1.0f);
    wheel(1.0f);
    editor.changes.clear();
    // The first click of the pair asks for the panel, the second for 100 %,
    // and the reset press is not kept for move and up events.
    EXPECT_EQ(click(inside, kLButton), VSTGUI::kMouseEventHandled);
    EXPECT_FALSE(zoom->zoomRequest);
    // The press is sent without its release, so that pressed can be checked in between. The
    // release that follows must add no third report.
    EXPECT_EQ(screen().mouseDown({inside.x, inside.y}, kLButton | kDouble), VSTGUI::kMouseEventNotHandled);
    EXPECT_FALSE(zoom->pressed);
    screen().mouseUp({inside.x, inside.y}, kLButton);
    EXPECT_EQ(reported(), (std::vector<double>{1.0, 0.0}));
    EXPECT_TRUE(zoom->zoomRequest);
    EXPECT_EQ(zoom->zoomFactor, 1.0);
}

// --- the memory-slot buttons ---

TEST_F(PresetBarControls, AStoreButtonPointsRightAndReportsEachLeftPress)
{
    auto* store = add(new PresetBarSaveLoadButton({6, 2, 18, 16}, 37, true));
    EXPECT_TRUE(store->isSave);
    // The tip lies at 0.84 of the width: 6 + 0.84 * 12 = 16.08, at half height, (2 + 16) / 2 = 9.
    // The tail at 8.736 is left of it, so the arrow points right. Point 7 repeats point 0 exactly
    // and closes the outline.
    EXPECT_NEAR(store->arrow[0].x, 16.08, 1e-9);
    EXPECT_NEAR(store->arrow[0].y, 9.0, 1e-9);
    EXPECT_NEAR(store->arrow[3].x, 8.736, 1e-9);  // the tail
    EXPECT_EQ(store->arrow[7].x, store->arrow[0].x);
    EXPECT_EQ(store->arrow[7].y, store->arrow[0].y);

    click({12, 9}, kLButton);
    click({12, 9}, kRButton);
    click({12, 9}, kLButton | kShift);
    ASSERT_EQ(editor.changes.size(), 2u);
    // Unlike the label buttons, this one does not toggle: both left presses report the same 0.5,
    // and the tag is what tells the receiver which button it was. The right press between them is
    // missing from the list.
    EXPECT_EQ(editor.changes[0], std::make_pair(37, 0.5));
    EXPECT_EQ(editor.changes[1], std::make_pair(37, 0.5));
}

TEST_F(PresetBarControls, TheSlotArrowsOutlineAndFillFollowThePointer)
{
    auto* store = add(new PresetBarSaveLoadButton({6, 2, 18, 16}, 37, true));
    auto* recall = add(new PresetBarSaveLoadButton({32, 2, 44, 16}, 39, false));
    struct StateCase {
        PresetBarSaveLoadButton* button;
        bool hover, pressed;
        KLVColor outline, fill;
    };
    // The two states act on separate parts: pressing changes the outline, hovering changes the
    // fill. The last row, pressed without hover, shows that neither implies the other. Just the
    // hover fill differs between store and recall.
    const StateCase cases[] = {
        {store, false, false, gColorIcon, gColorIcon},
        {store, true, false, gColorIcon, gColorStoreHover},
        {store, true, true, gColorIconPressed, gColorStoreHover},
        {recall, true, false, gColorIcon, gColorRecallHover},
        {recall, false, true, gColorIconPressed, gColorIcon},
    };
    for (const StateCase& c : cases) {
        c.button->hover = c.hover;
        c.button->pressed = c.pressed;
        EXPECT_EQ(drawn(*c.button).calls, (std::vector<std::string>{"width 1.20", "frame " + hex(c.outline),
                                                                    "fill " + hex(c.fill), "polygon 8 style 2"}))
            << c.button->tag << " hover " << c.hover << " pressed " << c.pressed;
    }
    // Leaving lets go of both.
    store->hover = store->pressed = true;
    KLVPoint where{0, 0};
    int32_t none = 0;
    EXPECT_EQ(store->onMouseExited(where, none), 1);
    EXPECT_FALSE(store->hover || store->pressed);
}

// --- the previous/next arrows ---

TEST_F(PresetBarControls, TheNudgeHalvesAndArrowTips)
{
    auto* nudge = add(new PresetBarNudgeControl({301, 2, 332, 16}, 20));
    // The control is 31 wide, so the halves meet at 301 + 15.5 = 316.5. The icons are inset by a
    // tenth of the width, 3.1: the tips lie at 301 + 3.1 and 332 - 3.1, and the inner edges at
    // 316.5 - 3.1 = 313.4 and 316.5 + 3.1 = 319.6.
    EXPECT_EQ(rectText(nudge->leftRect), "(301, 2)-(316.5, 16)");
    EXPECT_EQ(rectText(nudge->rightRect), "(316.5, 2)-(332, 16)");
    EXPECT_NEAR(nudge->leftArrow[0].x, 304.1, 1e-9);
    EXPECT_NEAR(nudge->leftArrow[0].y, 9.0, 1e-9);
    EXPECT_NEAR(nudge->rightArrow[0].x, 328.9, 1e-9);
    EXPECT_NEAR(nudge->rightArrow[0].y, 9.0, 1e-9);
    EXPECT_NEAR(nudge->leftIconRect.right, 313.4, 1e-9);
    EXPECT_NEAR(nudge->rightIconRect.left, 319.6, 1e-9);

    struct PressCase {
        double x;
        int32_t buttons;
        bool reports;
        double value;
        bool leftPressed, rightPressed;
    };
    // The left half reports 0.0 and the right half 1.0, with the outer edges counted as inside. At
    // exactly 316.5 both halves light up and the right one decides the value. A double-click flag
    // is enough without a button, while the right and middle buttons do nothing.
    const PressCase cases[] = {
        {310, kLButton, true, 0.0, true, false},
        {320, kLButton, true, 1.0, false, true},
        {316.5, kLButton, true, 1.0, true, true},  // the middle line lies in both halves
        {301, kLButton, true, 0.0, true, false},   // edges included
        {332, kLButton, true, 1.0, false, true},
        {305, kDouble, true, 0.0, true, false},
        {305, kRButton, false, 0.5, false, false},
        {305, kMButton | kCtrl, false, 0.5, false, false},
    };
    for (const PressCase& c : cases) {
        // The value and both flags are put back before each press, because no release is sent and
        // a case would otherwise inherit the last one's state.
        nudge->value = 0.5;
        nudge->leftPressed = nudge->rightPressed = false;
        editor.changes.clear();
        KLVPoint where{c.x, 9};
        int32_t buttons = c.buttons;
        EXPECT_EQ(nudge->onMouseDown(where, buttons), 1) << c.x;
        EXPECT_EQ(reported(), c.reports ? std::vector<double>{c.value} : std::vector<double>{}) << c.x;
        EXPECT_EQ(nudge->leftPressed, c.leftPressed) << c.x;
        EXPECT_EQ(nudge->rightPressed, c.rightPressed) << c.x;
    }
    // A press outside both halves reports the value it has.
    nudge->value = 0.5;
    editor.changes.clear();
    // At y 30 the point is below the control, which ends at 16. The method is called directly
    // because the frame would not deliver a press there to this control.
    KLVPoint below{310, 30};
    int32_t left = kLButton;
    nudge->onMouseDown(below, left);
    EXPECT_EQ(reported(), (std::vector<double>{0.5}));
}

TEST_F(PresetBarControls, EachNudgeArrowLightsOnItsOwn)
{
    auto* nudge = add(new PresetBarNudgeControl({301, 2, 332, 16}, 20));
    struct Step {
        const char* name;
        Hand hand;
        KLVPoint at;
        bool leftHover, rightHover, leftPressed;
    };
    // One continuous path of the hand, so each row relies on the one before. Going straight from
    // the left half to the right one must clear the left light without the pointer leaving the
    // control.
    const Step steps[] = {
        {"enter on the left", kMove, {305, 9}, true, false, false},
        {"press", kPress, {305, 9}, true, false, true},
        {"release", kRelease, {305, 9}, true, false, false},
        {"over to the right", kMove, {325, 9}, false, true, false},
        {"away", kMove, {310, 30}, false, false, false},
    };
    for (const Step& step : steps) {
        act(step.hand, step.at);
        EXPECT_EQ(nudge->leftHover, step.leftHover) << step.name;
        EXPECT_EQ(nudge->rightHover, step.rightHover) << step.name;
        EXPECT_EQ(nudge->leftPressed, step.leftPressed) << step.name;
    }
    // One arrow hovered and the other pressed, to show that their colours do not mix. The left
    // arrow is drawn first, and the line width is set once for both.
    nudge->leftHover = nudge->rightPressed = true;
    EXPECT_EQ(drawn(*nudge).calls,
              (std::vector<std::string>{"width 1.20", "frame " + hex(gColorIcon), "fill " + hex(gColorArrowHover),
                                        "polygon 8 style 2", "frame " + hex(gColorIconPressed),
                                        "fill " + hex(gColorIcon), "polygon 8 style 2"}));
}

// --- the name box ---

TEST_F(PresetBarControls, TheNameBoxAsksForTheMenuOrForRenaming)
{
    auto* name = add(new PresetBarNameControl({154, 2, 300, 16}, 18));
    struct PressCase {
        const char* name;
        int32_t buttons;
        bool reports;
        double value;
    };
    // The press sets the value outright instead of toggling it: 0.0 asks for the menu and 1.0 for
    // renaming, whatever was there before. Shift is the one modifier here that leaves a left click
    // plain. The middle button and no button keep 0.5 and report nothing.
    const PressCase cases[] = {
        {"plain click: the preset menu", kLButton, true, 0.0},
        {"Shift-click: the menu too", kLButton | kShift, true, 0.0},
        {"right click: rename", kRButton, true, 1.0},
        {"Ctrl-click (the primary modifier)", kLButton | kCtrl, true, 1.0},
        {"Alt-click (Option)", kLButton | kAltKey, true, 1.0},
        {"Super-click (the Mac's Control key)", kLButton | kSuper, true, 1.0},
        {"double click", kLButton | kDouble, true, 1.0},
        {"middle button", kMButton, false, 0.5},
        {"no button", 0, false, 0.5},
    };
    for (const PressCase& c : cases) {
        name->value = 0.5;
        editor.changes.clear();
        KLVPoint where{200, 9};
        int32_t buttons = c.buttons;
        EXPECT_EQ(name->onMouseDown(where, buttons), 1) << c.name;
        EXPECT_EQ(reported(), c.reports ? std::vector<double>{c.value} : std::vector<double>{}) << c.name;
        EXPECT_EQ(name->value, c.value) << c.name;
    }
    // Through the frame, with the tag.
    editor.changes.clear();
    // The value is not put back between these two clicks, so they also show that a request for the
    // menu works right after one for renaming.
    click({200, 9}, kRButton);
    click({200, 9}, kLButton);
    ASSERT_EQ(editor.changes.size(), 2u);
    EXPECT_EQ(editor.changes[0], std::make_pair(18, 1.0));
    EXPECT_EQ(editor.changes[1], std::make_pair(18, 0.0));
}

TEST_F(PresetBarControls, TheNameBoxDrawsNumberAndNameInTheirColour)
{
    PresetBarNameControl name({154, 2, 300, 16}, 18);
    std::snprintf(name.numberText, sizeof name.numberText, "03: ");
    std::snprintf(name.nameText, sizeof name.nameText, "Hall  [EDIT]");
    // Just the font colour may differ between the two rounds, and it is set once for both number
    // and name. The box is painted before the texts, since its fill would cover them.
    for (bool edited : {false, true}) {
        name.edited = edited;
        EXPECT_EQ(drawn(name).calls,
                  (std::vector<std::string>{"fill d0e0eeff", "frame 000000ff", "rect (154, 2)-(300, 16) style 2",
                                            "fontColor " + hex(edited ? gColorNameEdited : gColorNameText),
                                            "font Arial10", "string \"03: \" (156, 2)-(298, 16) align 0",
                                            "string \"Hall  [EDIT]\" (170, 2)-(284, 16) align 1"}))
            << edited;
    }
}

// --- on the screen ---

TEST_F(PresetBarControls, ArrowsOnTheScreenLightUnderThePointer)
{
    add(new PresetBarSaveLoadButton({6, 2, 18, 16}, 37, true));
    add(new PresetBarSaveLoadButton({32, 2, 44, 16}, 39, false));
    add(new PresetBarNudgeControl({301, 2, 332, 16}, 20));
    // A pixel inside each arrow, clear of its outline.
    const KLVPoint inside[] = {{12, 8}, {38, 8}, {310, 8}, {322, 8}};
    struct PointerCase {
        const char* name;
        KLVPoint pointer;
        int lit;  // which arrow, -1: none
        KLVColor colour;
    };
    // lit is an index into the points above. The -1 of the first row matches no arrow, so all four
    // are expected at rest and its empty colour is never used. Each later row also checks that the
    // arrow lit before has gone back to rest.
    const PointerCase cases[] = {
        {"away", {200, 30}, -1, {}},
        {"on the store button", {12, 9}, 0, gColorStoreHover},
        {"on the recall button", {38, 9}, 1, gColorRecallHover},
        {"on the previous arrow", {305, 9}, 2, gColorArrowHover},
        {"on the next arrow", {325, 9}, 3, gColorArrowHover},
    };
    // The icon colour is mixed with the bar according to its alpha, because the screen shows the
    // result of the mix and not the palette entry itself.
    const KLVColor rest = blend(gColorIcon, kBarColor);
    for (const PointerCase& c : cases) {
        hoverAt(c.pointer);
        editor.redraw();
        for (int arrow = 0; arrow < 4; ++arrow)
            EXPECT_TRUE(shows(int(inside[arrow].x), int(inside[arrow].y), arrow == c.lit ? c.colour : rest))
                << c.name << ", arrow " << arrow;
        EXPECT_TRUE(shows(6, 14, kBarColor)) << c.name;    // beside the store arrow
        // x 316 lies in the gap between the two icons, which runs from 313.4 to 319.6.
        EXPECT_TRUE(shows(316, 9, kBarColor)) << c.name;   // between the nudge arrows
    }
}

TEST_F(PresetBarControls, LabelTextOnTheScreenBrightensUnderTheMouseAndWhenPressed)
{
    const KLVRect place{95, 2, 147, 16};
    add(new PresetBarLabelButton(place, 41, "COMPARE", gFontArial10));
    editor.redraw();
    const int rest = brightestRed(place);
    EXPECT_GT(rest, 0x80);
    // Thin smoothed letters may never reach the full text colour, so the test sets an upper limit
    // and compares states with one another instead of expecting an exact value. The 2 allows for
    // rounding.
    EXPECT_LE(rest, gColorLabelText.red + 2);
    EXPECT_EQ(pixelsOffTheBar({90, 16, 152, 40}), 0);  // nothing below the label
    hoverAt({120, 9});
    editor.redraw();
    const int hover = brightestRed(place);
    EXPECT_GT(hover, rest);
    EXPECT_LE(hover, gColorLabelHover.red + 2);
    // The button is held down and not released, so the redraw catches the pressed colour.
    screen().mouseDown({120, 9}, kLButton);
    editor.redraw();
    EXPECT_GT(brightestRed(place), hover);
}

TEST_F(PresetBarControls, AMenuButtonsGlowOnTheScreen)
{
    // The label's rectangle with a margin of at least 2 on each side, as the glow shifts the text
    // by up to 2 in each direction and spills over the control's own edges.
    const KLVRect around{36, 0, 92, 19};
    auto* manage = add(new PresetBarMenuButton({40, 2, 88, 16}, 49, "MANAGE", gFontArial10));
    auto* scale = add(new PresetScaleControl({100, 2, 128, 16}, 54, "100%", gFontArial10));
    editor.redraw();
    // These three measurements are the state at rest and have to be taken before either value
    // changes.
    const int plainInk = pixelsOffTheBar(around);
    const int plainBrightest = brightestRed(around);
    const std::vector<VSTGUI::CColor> scaleAtRest = pixels(scale->rect);

    manage->setValue(1.0);
    scale->setValue(1.0);
    editor.redraw();
    // A halo around the letters, and the letters themselves brighter.
    EXPECT_GT(pixelsOffTheBar(around), plainInk + 40);
    EXPECT_GT(brightestRed(around), plainBrightest);
    // The percentage gets the same 1.0 as the menu button, and not one of its pixels may change.
    EXPECT_EQ(pixels(scale->rect), scaleAtRest);
}

TEST_F(PresetBarControls, TheHintsSwitchRewritesItselfOnTheScreen)
{
    auto* hints = add(new PresetBarHintControl({81, 2, 155, 16}, 45, "Show Hints: On", gFontArial10));
    hints->setValue(1.0);
    editor.redraw();
    const std::vector<VSTGUI::CColor> on = pixels(hints->rect);
    EXPECT_GT(pixelsOffTheBar(hints->rect), 20);
    hints->setValue(0.0);
    editor.redraw();
    const std::vector<VSTGUI::CColor> off = pixels(hints->rect);
    size_t differing = 0;
    // Both captures cover the same rectangle, so they have equal length and each index is the same
    // spot on the screen. A handful of changed pixels is enough, as most of the text is shared by
    // the two states.
    for (size_t i = 0; i < on.size(); ++i)
        differing += !(on[i] == off[i]);
    EXPECT_GT(differing, 5u);
}

TEST_F(PresetBarControls, TheNameBoxOnTheScreen)
{
    auto* name = add(new PresetBarNameControl({154, 2, 300, 16}, 18));
    std::snprintf(name->numberText, sizeof name->numberText, "00: ");
    editor.redraw();
    const KLVColor fill{0xd0, 0xe0, 0xee, 0xff};
    // Both sample points are chosen clear of the letters. The outline is only required to be
    // clearly darker than the fill, with red below 208 - 20 = 188, so that a smoothed edge passes
    // as well.
    EXPECT_TRUE(shows(297, 4, fill));
    EXPECT_TRUE(shows(160, 14, fill));
    EXPECT_LT(screen().getPixel(154, 9).red, 0xd0 - 20);  // the outline
    // The darkest pixel of the name: grey text, or reddish when edited.
    auto darkest = [this]() {
        VSTGUI::CColor darkest = screen().getPixel(170, 2);
        // One row is left off at the top and the bottom of the name's box, so that the dark
        // outline of the frame cannot be taken for text.
        for (const VSTGUI::CColor& c : pixels({170, 3, 284, 15}))
            if (c.red + c.green + c.blue < darkest.red + darkest.green + darkest.blue)
                darkest = c;
        return darkest;
    };
    VSTGUI::CColor text = darkest();
    EXPECT_LT(text.red, 0x80);
    EXPECT_LE(std::abs(text.red - text.green), 2);
    // The number stands at the left.
    int numberInk = 0;
    // The strip stops at x 170, where the name's box begins, so the dark pixels counted here come
    // from the number.
    for (const VSTGUI::CColor& c : pixels({156, 3, 170, 15}))
        numberInk += c.red < 0x90;
    EXPECT_GT(numberInk, 5);

    name->edited = true;
    // edited was written directly, so the box has to be marked dirty and painted again before its
    // pixels are read.
    show(*name);
    text = darkest();
    EXPECT_GT(text.red - text.green, 5);
}

}  // namespace
