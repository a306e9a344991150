// The switch, the kick button and the knob, driven through the headless frame
// as a user would drive them, and seen through its pixels.
#include "EngineFixture.h"
#include "KLVAnimKnob.h"
#include "KLVDrawContext.h"
#include "KLVGuiGlobals.h"
#include "KLVKickButton.h"
#include "KLVOnOffButton.h"
#include "KLVResource.h"
#include "KLVResourceData.h"
#include "UserKeys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using VSTGUI::kLButton;
using VSTGUI::kRButton;
using VSTGUI::kShift;

// A drawing context that only notes which part of which image was asked for.
class FrameRecorder : public KLVDrawContext {
public:
    void setLineWidth(double) override {}
    void moveTo(const KLVPoint&) override {}
    void lineTo(const KLVPoint&) override {}
    void drawRect(const KLVRect&, int32_t) override {}
    void drawArc(const KLVRect&, float, float, int32_t) override {}
    void drawEllipse(const KLVRect&, int32_t) override {}
    void drawPoint(const KLVPoint&, const KLVColor&) override {}
    void drawPolygon(const KLVPoint*, int32_t, int32_t) override {}
    void drawBitmap(KLVBitmap* bitmap, const KLVRect& dest, const KLVPoint& offset, float alpha) override
    {
        // The bitmap is kept as a bare pointer, for comparison only; no reference is taken.
        drawn.push_back({bitmap, dest, offset, alpha});
    }
    void drawString(const char*, const KLVRect&, int32_t) override {}
    void setFont(KLVFont*) override {}
    void setFillColor(const KLVColor&) override {}
    void setFrameColor(const KLVColor&) override {}
    void setFontColor(const KLVColor&) override {}
    void beginDraw() override {}
    void endDraw() override {}

    struct Drawn {
        KLVBitmap* bitmap;
        KLVRect dest;
        KLVPoint offset;
        float alpha;
    };
    std::vector<Drawn> drawn;
};

// The top of the frame that one draw of `control` picks.
double frameTopDrawn(KLVBaseControl& control)
{
    // The control is drawn straight into the recorder, without the frame or a redraw, so this
    // shows the frame it chooses and not what is on the screen. If it draws no bitmap the result
    // is -1, which cannot be mistaken for the top of a frame.
    FrameRecorder recorder;
    control.draw(&recorder);
    return recorder.drawn.empty() ? -1.0 : recorder.drawn.back().offset.y;
}

// An editor of 600 x 600 with a black panel over all of it.
class ImageControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        editor.open();
        panel = editor.addPanel({0, 0, 600, 600});
        panel->setBackgroundColor({0, 0, 0, 255});
    }
    void TearDown() override
    {
        // The mode is a global that the circular tests set to 1. Resetting it here, where it
        // happens even after a failed assertion, keeps it from changing how the next test's knob
        // reacts.
        gKnobMode = 0;
        for (KLVBitmap* image : images)
            image->forget();
    }

    KLVBitmap* image(int32_t id)
    {
        // The list keeps the reference that createBitmap() returned, so a test can pass the image
        // straight to a control and TearDown() still gives it back.
        images.push_back(editor.createBitmap(id, 0));
        return images.back();
    }
    template <class Control>
    Control* add(Control* control)
    {
        // The control comes back with its own type, so a fixture can create, attach and store it
        // in one expression.
        panel->addView(control);
        return control;
    }
    VSTGUI::HeadlessPlatformFrame& screen() { return editor.screen(); }
    void click(const KLVPoint& at, int32_t buttons)
    {
        screen().mouseDown({at.x, at.y}, buttons);
        screen().mouseUp({at.x, at.y}, buttons);
    }
    void showValue(KLVBaseControl* control, double value)
    {
        // There is no setDirty() here: the helper depends on setValue() marking the control. Tests
        // that assign `value` directly skip that and the clamping.
        control->setValue(value);
        editor.redraw();
    }

    // Whether the screen at `place` shows the opaque pixels of the frame of
    // `strip` that starts at `frameTop` (every third pixel is compared).
    ::testing::AssertionResult showsFrame(KLVBitmap* strip, double frameTop, const KLVRect& place)
    {
        KLVBitmapPixelAcces* pixels = strip->createPixelAccess();
        int compared = 0;
        int differing = 0;
        const int width = int(place.right - place.left);
        const int height = int(place.bottom - place.top);
        for (int y = 0; y < height; y += 3) {
            for (int x = 0; x < width; x += 3) {
                // Places outside the image are left out and not counted, so a wrong frame top
                // shows up as too few compared pixels instead of as a read past the image.
                if (!pixels->setPosition(uint32_t(x), uint32_t(frameTop) + uint32_t(y)))
                    continue;
                KLVColor stored;
                pixels->getColor(stored);
                if (stored.alpha != 255)
                    continue;  // blended with the panel
                const VSTGUI::CColor seen = screen().getPixel(int(place.left) + x, int(place.top) + y);
                ++compared;
                if (std::abs(seen.red - stored.red) > 2 || std::abs(seen.green - stored.green) > 2 ||
                    std::abs(seen.blue - stored.blue) > 2)
                    ++differing;
            }
        }
        pixels->forget();
        // More than 20 opaque pixels must have been compared, or an empty image would match
        // anything. A switch frame of 64 x 116 offers 22 * 39 = 858 samples. Since a failure can
        // also mean too few pixels, tests that expect one first show that another frame does match
        // at the same place.
        if (compared > 20 && differing == 0)
            return ::testing::AssertionSuccess() << compared << " pixels match";
        return ::testing::AssertionFailure() << differing << " of " << compared << " pixels differ";
    }

    TestEditor editor{{0, 0, 600, 600}};
    Veltrane::CKLVViewContainerWrapper* panel = nullptr;
    std::vector<KLVBitmap*> images;
};

// --- the switch ---

class OnOffButton : public ImageControls {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because add() needs its panel.
        ImageControls::SetUp();
        bypass = add(new KLVOnOffButton(kPlace, kParamBypass, image(kResourceBypassSwitch)));
    }

    static constexpr KLVRect kPlace{100, 100, 164, 216};
    static constexpr KLVPoint kInside{130, 150};
    static constexpr int32_t kParamBypass = 7;
    KLVOnOffButton* bypass = nullptr;
};

TEST_F(OnOffButton, ShowsItsLowerHalfFromOneHalfUp)
{
    struct FrameCase {
        double value;
        double frameTop;
    };
    // The image is 232 pixels high: the second frame starts at 116.
    const FrameCase cases[] = {{0.0, 0}, {0.4999, 0}, {0.5, 116}, {1.0, 116}};
    for (const FrameCase& c : cases) {
        showValue(bypass, c.value);
        // The two checks fail for different reasons: the first when the control picks the wrong
        // frame, the second when the right frame does not reach the screen.
        EXPECT_EQ(frameTopDrawn(*bypass), c.frameTop) << "value " << c.value;
        EXPECT_TRUE(showsFrame(bypass->bitmap, c.frameTop, kPlace)) << "value " << c.value;
    }
    // The two frames are told apart on the screen.
    showValue(bypass, 1.0);
    EXPECT_FALSE(showsFrame(bypass->bitmap, 0, kPlace));
}

TEST_F(OnOffButton, AsBuiltItShowsItsSecondFrameAndTheFirstClickTurnsItOff)
{
    // No value is set before this redraw, so the test sees the one the constructor gives. It has
    // to count as on, which is why the first click leads to 0.
    editor.redraw();
    EXPECT_TRUE(showsFrame(bypass->bitmap, 116, kPlace));
    click(kInside, kLButton);
    EXPECT_EQ(bypass->value, 0.0);
    ASSERT_EQ(editor.changes.size(), 1u);
    EXPECT_EQ(editor.changes[0], std::make_pair(kParamBypass, 0.0));
    editor.redraw();
    EXPECT_TRUE(showsFrame(bypass->bitmap, 0, kPlace));
}

TEST_F(OnOffButton, EveryLeftPressTogglesWhateverTheModifiers)
{
    struct PressCase {
        const char* name;
        double before;
        int32_t buttons;
        double after;
        int32_t answer;
    };
    // Answer 3 means the press was handled and no moves are wanted, and 2 means it was not
    // handled. The modifiers change nothing for the left button, and Ctrl does not turn a right
    // press into a left one.
    const PressCase cases[] = {
        {"left at 0.5", 0.5, kLButton, 0.0, 3},
        {"left at 0", 0.0, kLButton, 1.0, 3},
        {"Ctrl-click at 1", 1.0, kLButton | kCtrl, 0.0, 3},
        {"Alt-click at 0", 0.0, kLButton | kAltKey, 1.0, 3},
        {"Shift-click at 1", 1.0, kLButton | kShift, 0.0, 3},
        {"second click of a double click", 0.0, kLButton | kDouble, 1.0, 3},
        {"right button alone", 0.5, kRButton, 0.5, 2},
        {"right button with Ctrl", 1.0, kRButton | kCtrl, 1.0, 2},
    };
    for (const PressCase& c : cases) {
        bypass->value = c.before;
        editor.changes.clear();
        // The handler takes both arguments by non-const reference, so it gets copies it may write
        // to. Calling it directly shows its answer, which the frame would keep to itself.
        KLVPoint where = kInside;
        int32_t buttons = c.buttons;
        EXPECT_EQ(bypass->onMouseDown(where, buttons), c.answer) << c.name;
        EXPECT_EQ(bypass->value, c.after) << c.name;
        // A handled press reports exactly once and an unhandled one not at all.
        EXPECT_EQ(editor.changes.size(), c.answer == 3 ? 1u : 0u) << c.name;
    }
}

TEST_F(OnOffButton, EachClickOfADoubleClickTogglesAgain)
{
    bypass->value = 0.0;
    click(kInside, kLButton);
    // The second press carries the double-click flag and still counts as a press of its own, so
    // the value goes from 0 to 1 and back to 0.
    click(kInside, kLButton | kDouble);
    ASSERT_EQ(editor.changes.size(), 2u);
    EXPECT_EQ(editor.changes[0].second, 1.0);
    EXPECT_EQ(editor.changes[1].second, 0.0);
}

TEST_F(OnOffButton, TheWheelTurnsItOffUpAndOnDownAndAlwaysReports)
{
    struct WheelCase {
        double before;
        float distance;
        double after;
    };
    // The results agree with subtracting the distance and settling on the nearer end. 1.0 - 0.1 =
    // 0.9 goes back to 1, 0.5 - 0.5 = 0 is off, 0.0 + 0.1 = 0.1 falls back to 0, and 1.0 + 3.0 is
    // held at 1.
    const WheelCase cases[] = {
        {1.0, 1.0f, 0.0},  {1.0, 0.1f, 1.0},  {0.5, 0.5f, 0.0}, {0.0, 1.0f, 0.0},
        {0.0, -1.0f, 1.0}, {0.0, -0.1f, 0.0}, {1.0, -3.0f, 1.0},
    };
    for (const WheelCase& c : cases) {
        bypass->value = c.before;
        editor.changes.clear();
        EXPECT_TRUE(screen().wheel({kInside.x, kInside.y}, c.distance));
        EXPECT_EQ(bypass->value, c.after) << c.before << " by " << c.distance;
        // A report is expected even where the value stays as it was, as when wheeling up from 0.
        // ASSERT guards the element read on the next line.
        ASSERT_EQ(editor.changes.size(), 1u) << c.before << " by " << c.distance;
        EXPECT_EQ(editor.changes[0].second, c.after);
    }
}

// --- the kick button ---

class KickButton : public ImageControls {
protected:
    void SetUp() override
    {
        ImageControls::SetUp();
        // The tag is what the editor sees in a report; the tests compare it to tell this button's
        // press from others.
        logo = add(new KLVKickButton(kPlace, kLogoTag, image(kResourceLogoButton)));
    }

    // The logo image holds three frames of 225 x 20.
    static constexpr KLVRect kPlace{50, 300, 275, 320};
    static constexpr KLVPoint kInside{160, 310};
    static constexpr KLVPoint kOutside{160, 400};
    static constexpr int32_t kLogoTag = 301;
    KLVKickButton* logo = nullptr;
};

TEST_F(KickButton, ShowsHoverAndPressedFrames)
{
    struct Step {
        const char* action;
        KLVPoint at;
        int32_t frame;
    };
    // The steps form one gesture and depend on their order. Pressed wins over hover, so dragging
    // out keeps frame 2. A release outside gives frame 1, not 0, because the hover state lasts
    // until the next move without a button tells the control that the pointer has left.
    const Step steps[] = {{"start", kOutside, 0}, {"enter", kInside, 1}, {"press", kInside, 2},
                          {"drag out", kOutside, 2}, {"release", kOutside, 1}, {"leave", kOutside, 0}};
    for (const Step& step : steps) {
        const std::string action = step.action;
        if (action == "press")
            screen().mouseDown({step.at.x, step.at.y}, kLButton);
        else if (action == "release")
            screen().mouseUp({step.at.x, step.at.y}, kLButton);
        else
            screen().mouseMoved({step.at.x, step.at.y}, action == "drag out" ? kLButton : 0);
        editor.redraw();
        // Frames are 20 high, so the tops are 0, 20 and 40.
        EXPECT_EQ(frameTopDrawn(*logo), 20.0 * step.frame) << action;
        EXPECT_TRUE(showsFrame(logo->bitmap, 20.0 * step.frame, kPlace)) << action;
    }
}

TEST_F(KickButton, ReportsThePressOnlyAndIgnoresTheRightButton)
{
    EXPECT_EQ(logo->value, 0.0);
    screen().mouseDown({kInside.x, kInside.y}, kLButton);
    EXPECT_EQ(logo->value, 1.0);
    screen().mouseUp({kInside.x, kInside.y}, kLButton);
    // The value is 1 only while the button is held. Going back to 0 on release is silent: the
    // single report checked below is the one made by the press.
    EXPECT_EQ(logo->value, 0.0);
    EXPECT_FALSE(logo->pressed);
    ASSERT_EQ(editor.changes.size(), 1u);
    EXPECT_EQ(editor.changes[0], std::make_pair(kLogoTag, 1.0));

    KLVPoint where = kInside;
    int32_t right = kRButton;
    // The right button is answered with 3, so the press is used up although neither the state nor
    // the value changes.
    EXPECT_EQ(logo->onMouseDown(where, right), 3);
    EXPECT_FALSE(logo->pressed);
    EXPECT_EQ(logo->value, 0.0);
    EXPECT_EQ(editor.changes.size(), 1u);
}

TEST_F(KickButton, WithoutAnImageItIsAnInvisibleClickZone)
{
    auto* zone = add(new KLVKickButton({400, 100, 500, 150}, 302, nullptr));
    editor.redraw();
    screen().mouseDown({450, 120}, kLButton);
    // The zone is drawn once at rest and once while pressed, so both paths are run without an
    // image. There is no release, hence `pressed` is still set below.
    editor.redraw();
    EXPECT_EQ(screen().getPixel(450, 120), VSTGUI::CColor(0, 0, 0, 255));
    EXPECT_TRUE(zone->pressed);
    ASSERT_EQ(editor.changes.size(), 1u);
    EXPECT_EQ(editor.changes[0].first, 302);
}

TEST_F(KickButton, BeforeItHasATwinThePointerChangesOnlyItsOwnState)
{
    // This button lives on the stack and is never added to a panel, so it has no engine view. Its
    // handlers must work without one and answer 1.
    KLVKickButton loose({0, 0, 20, 20}, 303, nullptr);
    KLVPoint where{5, 5};
    int32_t none = 0;
    int32_t left = kLButton;
    EXPECT_EQ(loose.onMouseEntered(where, none), 1);
    EXPECT_TRUE(loose.hover);
    EXPECT_EQ(loose.onMouseDown(where, left), 1);
    EXPECT_EQ(loose.onMouseUp(where, left), 1);
    EXPECT_EQ(loose.onMouseExited(where, none), 1);
    EXPECT_FALSE(loose.hover);
    EXPECT_EQ(frameTopDrawn(loose), -1.0);  // no image, nothing drawn
}

// --- the knob ---

class AnimKnob : public ImageControls {
protected:
    void SetUp() override
    {
        ImageControls::SetUp();
        // The image is a strip of 301 frames, indexes 0 to 300, so one frame is a step of 1/300 of
        // the range.
        knob = add(new KLVAnimKnob(kPlace, kParamDecay, image(kResourceBigKnob), 301));
    }

    void press(const KLVPoint& at, int32_t buttons) { screen().mouseDown({at.x, at.y}, buttons); }
    // The offsets are relative to the last position, which `pointer` remembers. press() does not
    // update it, so a test that presses elsewhere has to set it first.
    void moveBy(double dx, double dy, int32_t buttons)
    {
        pointer.x += dx;
        pointer.y += dy;
        screen().mouseMoved({pointer.x, pointer.y}, buttons);
    }

    static constexpr KLVRect kPlace{200, 400, 270, 470};
    static constexpr KLVPoint kCentre{235, 435};
    static constexpr int32_t kParamDecay = 2;  // default 0.25
    KLVAnimKnob* knob = nullptr;
    KLVPoint pointer = kCentre;
};

TEST_F(AnimKnob, EachValueShowsItsFrameOfTheFilmstrip)
{
    EXPECT_EQ(knob->frameHeight, 70);  // 21070 / 301
    struct FrameCase {
        double value;
        double frameTop;
    };
    // The frame is the nearest one, not the one below: 0.4999 * 300 = 149.97 shows frame 150,
    // where cutting off the fraction would show 149. The value 1.0 gives index 300, the last of
    // the 301.
    const FrameCase cases[] = {{0.0, 0}, {0.4999, 150 * 70}, {1.0, 300 * 70}};
    for (const FrameCase& c : cases) {
        showValue(knob, c.value);
        EXPECT_EQ(frameTopDrawn(*knob), c.frameTop) << "value " << c.value;
        EXPECT_TRUE(showsFrame(knob->bitmap, c.frameTop, kPlace)) << "value " << c.value;
    }
    // The pointer of the last frame is not that of the first.
    EXPECT_FALSE(showsFrame(knob->bitmap, 0, kPlace));
    // Drawing on the screen leaves nothing marked for the next idle.
    showValue(knob, 0.3);
    const int32_t redraws = screen().getRedrawCount();
    editor.redraw();
    EXPECT_EQ(screen().getRedrawCount(), redraws);
}

TEST_F(AnimKnob, TheSmallKnobHasFramesOf55Pixels)
{
    auto* small = add(new KLVAnimKnob({300, 100, 355, 155}, 5, image(kResourceSmallKnob), 301));
    EXPECT_EQ(small->frameHeight, 55);
    showValue(small, 1.0);
    // The last frame of this strip starts at 300 * 55 = 16500.
    EXPECT_EQ(frameTopDrawn(*small), 300 * 55);
    EXPECT_TRUE(showsFrame(small->bitmap, 300 * 55, {300, 100, 355, 155}));
}

// The move is relative to the step before, not to the press, and y grows downwards, so a negative
// dy raises the value.
struct DragStep {
    double dx, dy;
    int32_t buttons;
    double value;  // after the move
};
// The steps of one case share a single press; the next case begins with a new one from the centre.
struct DragCase {
    const char* name;
    double start;
    int32_t pressButtons;
    std::vector<DragStep> steps;
};

TEST_F(AnimKnob, DraggingRightOrUpRaisesItThreeHundredPixelsForTheRange)
{
    // The change is (right + up) / 300, so 150 up or 75 right with 75 up adds 0.5. With Shift the
    // same 150 adds 0.1. The steps of no distance that change Shift must leave the value alone, so
    // the knob has to take new anchors there. Clamping does not move the anchor: from 0.9, 150 up
    // would be 1.4 and shows 1.0, 30 back would still be 1.3, and another 120 back returns to 0.9.
    const DragCase cases[] = {
        {"150 up", 0.2, kLButton, {{0, -150, kLButton, 0.7}}},
        {"75 right and 75 up", 0.2, kLButton, {{75, -75, kLButton, 0.7}}},
        {"left and down lower it", 0.5, kLButton, {{-30, 0, kLButton, 0.4}, {0, 30, kLButton, 0.3}}},
        {"Shift in mid-drag goes on without a jump",
         0.2,
         kLButton,
         {{0, -150, kLButton, 0.7}, {0, 0, kLButton | kShift, 0.7}, {0, -150, kLButton | kShift, 0.8}}},
        {"letting go of Shift goes on without a jump",
         0.2,
         kLButton | kShift,
         {{0, -150, kLButton | kShift, 0.3}, {0, 0, kLButton, 0.3}, {0, -150, kLButton, 0.8}}},
        {"Shift from the press is fine", 0.2, kLButton | kShift, {{0, -150, kLButton | kShift, 0.3}}},
        {"the top holds, the anchor stays",
         0.9,
         kLButton,
         {{0, -150, kLButton, 1.0}, {0, 30, kLButton, 1.0}, {0, 120, kLButton, 0.9}}},
        {"the bottom holds", 0.1, kLButton, {{0, 150, kLButton, 0.0}, {-300, 0, kLButton, 0.0}}},
        {"Super (the Mac's Control) drags", 0.2, kLButton | kSuper, {{0, -150, kLButton | kSuper, 0.7}}},
        {"the right button held too drags", 0.2, kLButton | kRButton, {{0, -150, kLButton | kRButton, 0.7}}},
    };
    for (const DragCase& c : cases) {
        // Assigned directly, so the starting value itself adds no report and does not depend on
        // the case before.
        knob->value = c.start;
        editor.changes.clear();
        pointer = kCentre;
        press(pointer, c.pressButtons);
        // The press reports once, with the value unchanged.
        ASSERT_EQ(editor.changes.size(), 1u) << c.name;
        EXPECT_NEAR(editor.changes[0].second, c.start, 1e-6) << c.name;
        for (const DragStep& step : c.steps) {
            moveBy(step.dx, step.dy, step.buttons);
            EXPECT_NEAR(knob->value, step.value, 1e-6) << c.name << " at " << pointer.x << ", " << pointer.y;
        }
        // One report for the press and one for each move, including moves of no distance and those
        // that stay at the end of the range.
        EXPECT_EQ(editor.changes.size(), 1 + c.steps.size()) << c.name;
        // The release ends this drag, so that the next press starts with anchors of its own.
        screen().mouseUp({pointer.x, pointer.y}, c.steps.back().buttons);
    }
}

TEST_F(AnimKnob, CtrlAltOrADoubleClickResetsItToItsDefault)
{
    // Ctrl, Alt and the double click win over modifiers that would otherwise go with a drag: Shift
    // with Ctrl and Super with Alt reset as well.
    const int32_t resets[] = {kLButton | kCtrl, kLButton | kAltKey, kLButton | kDouble,
                              kLButton | kShift | kCtrl, kLButton | kSuper | kAltKey};
    for (int32_t buttons : resets) {
        knob->value = 0.8;
        editor.changes.clear();
        KLVPoint where = kCentre;
        int32_t word = buttons;
        EXPECT_EQ(knob->onMouseDown(where, word), 3) << std::hex << buttons;
        EXPECT_EQ(knob->value, 0.25) << std::hex << buttons;
        ASSERT_EQ(editor.changes.size(), 1u);
        // An exact comparison works because 0.25 has an exact float form.
        EXPECT_EQ(editor.changes[0], std::make_pair(kParamDecay, 0.25));
    }
    // Through the frame, the reset press gets no drag after it.
    knob->value = 0.8;
    press(kCentre, kLButton | kDouble);
    // As a drag, 150 up would take the value from 0.25 to 0.75. It stays, because the answer 3 to
    // the reset press tells the frame to send no moves.
    moveBy(0, -150, kLButton);
    EXPECT_EQ(knob->value, 0.25);
}

TEST_F(AnimKnob, TheRightButtonAloneIsNotHandled)
{
    knob->value = 0.6;
    KLVPoint where = kCentre;
    int32_t right = kRButton;
    EXPECT_EQ(knob->onMouseDown(where, right), 2);
    // Both handlers answer 2, as the right button starts a drag only when the left one is held
    // with it.
    EXPECT_EQ(knob->onMouseMoved(where, right), 2);
    EXPECT_EQ(knob->value, 0.6);
    EXPECT_TRUE(editor.changes.empty());
}

TEST_F(AnimKnob, InCircularModeThePointersAngleIsTheValue)
{
    gKnobMode = 1;
    struct AngleCase {
        const char* name;
        KLVPoint at;
        double value;
    };
    // The range covers 270 degrees clockwise from the lower-left diagonal to the lower-right one.
    // The left rim is 45 degrees along, 45 / 270 = 0.166667, the top is 135 / 270 = 0.5 and the
    // right rim 225 / 270 = 0.833333. The remaining 90 degrees at the bottom go to the nearer end,
    // so one pixel left or right of the middle decides between 0 and 1.
    const AngleCase cases[] = {
        {"top centre", {235, 400}, 0.5},
        {"right rim, middle", {269, 435}, 0.833333},
        {"left rim, middle", {200, 435}, 0.166667},
        {"lower-left diagonal", {203, 467}, 0.0},
        {"lower-right diagonal", {267, 467}, 1.0},
        {"dead zone, left half", {234, 469}, 0.0},
        {"dead zone, right half", {236, 469}, 1.0},
    };
    for (const AngleCase& c : cases) {
        knob->value = 0.3;
        editor.changes.clear();
        press(c.at, kLButton);
        screen().mouseUp({c.at.x, c.at.y}, kLButton);
        EXPECT_NEAR(knob->value, c.value, 1e-5) << c.name;
        // In this mode the press itself sets the value, and the release adds no report.
        ASSERT_EQ(editor.changes.size(), 1u) << c.name;
        EXPECT_NEAR(editor.changes[0].second, c.value, 1e-5) << c.name;
    }
}

TEST_F(AnimKnob, InCircularModeADragAcrossTheDeadZoneKeepsItsEnd)
{
    gKnobMode = 1;
    press({269, 435}, kLButton);  // 0.833
    struct Step {
        KLVPoint at;
        double value;
    };
    // A change of more than 0.5 from the value last accepted is refused. From 1.0, the dead zone's
    // 0.0 and the left rim's 0.166667 are too far away, while 0.833333 and then 0.5 are within
    // reach. Measuring from the refused 0.0 instead would let the left rim through.
    const Step steps[] = {
        {{267, 467}, 1.0},       // down to the lower-right end
        {{234, 469}, 1.0},       // across the bottom: stays up
        {{200, 435}, 1.0},       // on round to the left: still a jump, stays up
        {{269, 435}, 0.833333},  // back within reach
        {{235, 400}, 0.5},
    };
    for (const Step& step : steps) {
        screen().mouseMoved({step.at.x, step.at.y}, kLButton);
        EXPECT_NEAR(knob->value, step.value, 1e-5) << step.at.x << ", " << step.at.y;
    }
}

TEST_F(AnimKnob, TheWheelStepsByATenthOfAPercentOrTheIncrementGiven)
{
    EXPECT_EQ(knob->wheelStep, 0.001);
    EXPECT_EQ(knob->fineFactor, 1.0);
    struct WheelCase {
        double start;
        float distance;
        int32_t buttons;
        double increment;  // 0: the knob's own step
        double value;
    };
    // The change is the distance times the step, with a large distance counting as one notch: 4.0
    // moves by 0.001 like 1.0, while 0.05 of a step of 0.05 moves by 0.0025. Shift makes no
    // difference because the fine factor is 1. Results past an end are held there, so 0.98 + 0.05
    // gives 1.0.
    const WheelCase cases[] = {
        {0.5, 1.0f, 0, 0, 0.501},          {0.5, -1.0f, 0, 0, 0.499},      {0.5, 4.0f, 0, 0, 0.501},
        {0.5, 1.0f, kShift, 0, 0.501},     {0.5, 1.0f, 0, 0.05, 0.55},     {0.5, -1.0f, 0, 0.05, 0.45},
        {0.5, 0.05f, 0, 0.05, 0.5025},     {0.5, 0.1f, 0, 0.05, 0.505},    {0.98, 1.0f, 0, 0.05, 1.0},
        {0.02, -1.0f, 0, 0.05, 0.0},
    };
    for (const WheelCase& c : cases) {
        knob->value = c.start;
        // An increment stays set on the knob, so rows without one must put the knob's own 0.001
        // back.
        knob->setWheelIncrement(c.increment > 0 ? c.increment : 0.001);
        editor.changes.clear();
        EXPECT_TRUE(screen().wheel({kCentre.x, kCentre.y}, c.distance, c.buttons));
        EXPECT_NEAR(knob->value, c.value, 1e-7) << c.start << " by " << c.distance;
        EXPECT_EQ(editor.changes.size(), 1u);
    }
}

TEST_F(AnimKnob, AParameterWithStepsWheelsByOneStep)
{
    // The Bypass parameter has one step: a notch covers the whole range.
    KLVAnimKnob stepped({0, 0, 70, 70}, 7, nullptr, 2);
    EXPECT_EQ(stepped.wheelStep, 1.0);
    stepped.value = 0.0;
    KLVPoint where{35, 35};
    float notch = 1.0f;
    int32_t none = 0;
    // The knob is on no panel, so the handler is called directly. One notch of step 1.0 takes it
    // from 0 to 1.
    EXPECT_TRUE(stepped.onWheel(where, notch, none));
    EXPECT_EQ(stepped.value, 1.0);
}

// --- what the knob mends ---

TEST_F(AnimKnob, MovesOutsideItsOwnPressLeaveItAlone)
{
    knob->value = 0.4;
    // A press on the bare panel, then the held button over the knob.
    press({100, 100}, kLButton);
    // The left button is down in these moves, so the button word alone looks like a drag. The knob
    // has to know that the press was not its own.
    screen().mouseMoved({235, 435}, kLButton);
    screen().mouseMoved({235, 300}, kLButton);
    screen().mouseMoved({235, 435}, kLButton);
    screen().mouseUp({235, 435}, kLButton);
    EXPECT_EQ(knob->value, 0.4);
    EXPECT_TRUE(editor.changes.empty());

    // After a drag has ended, as before.
    press(kCentre, kLButton);
    screen().mouseMoved({235, 405}, kLButton);
    screen().mouseUp({235, 405}, kLButton);
    // 30 up is 30 / 300 = 0.1 above 0.4.
    EXPECT_NEAR(knob->value, 0.5, 1e-6);
    press({100, 100}, kLButton);
    screen().mouseMoved({235, 440}, kLButton);
    // Anchors left over from the finished drag would show here: 135 above the old press at 0.4
    // would give 0.85.
    screen().mouseMoved({235, 300}, kLButton);
    EXPECT_NEAR(knob->value, 0.5, 1e-6);

    // And after a reset press, which wants no moves.
    screen().mouseUp({235, 300}, kLButton);
    press(kCentre, kLButton | kCtrl);
    screen().mouseUp({kCentre.x, kCentre.y}, kLButton | kCtrl);
    press({100, 100}, kLButton);
    screen().mouseMoved({235, 440}, kLButton);
    screen().mouseMoved({235, 300}, kLButton);
    EXPECT_EQ(knob->value, 0.25);
}

TEST_F(AnimKnob, ANewKnobStartsWithTheAnchorsOfAPress)
{
    KLVAnimKnob fresh({0, 0, 70, 70}, 2, nullptr, 301);
    // A new knob stands at 0.5 and not at parameter 2's default of 0.25, and its anchors match
    // that value.
    EXPECT_EQ(fresh.anchorValue, 0.5);
    EXPECT_EQ(fresh.lastCircularValue, 0.5);
    EXPECT_EQ(fresh.dragRange, 300.0);
    EXPECT_EQ(fresh.dragFactor, 1.0 / 300.0);
    EXPECT_EQ(fresh.jumpLimit, 0.5);
    EXPECT_EQ(fresh.frameHeight, 70);  // without an image, the rectangle's height
    KLVPoint where{10, 10};
    int32_t left = kLButton;
    // The left button is held but no press came before, so the move is turned down and the value
    // stays.
    EXPECT_EQ(fresh.onMouseMoved(where, left), 2);
    EXPECT_EQ(fresh.value, 0.5);
}

TEST_F(AnimKnob, AFrameCountBelowOneIsOneFrame)
{
    // The count divides the image's height, so zero could not be used and a negative one would
    // give a negative height. With one frame the whole 21070 pixels are the frame, and even the
    // value 1.0 starts at the top.
    for (int32_t count : {0, -5}) {
        KLVAnimKnob single({0, 0, 70, 70}, 2, knob->bitmap, count);
        EXPECT_EQ(single.frameCount, 1);
        EXPECT_EQ(single.frameHeight, 21070);
        single.value = 1.0;
        EXPECT_EQ(frameTopDrawn(single), 0.0);
    }
}

TEST_F(AnimKnob, ValuesAndDefaultsBeyondTheRangeStayOnTheFilmstrip)
{
    struct FrameCase {
        double value;
        double frameTop;
    };
    // 1.5 would ask for frame 450 of a strip that ends at 300. A NaN fails ordinary comparisons,
    // so its place depends on how the limits are tested; here it is fixed to the last frame.
    const FrameCase cases[] = {{1.5, 300 * 70},
                               {-0.5, 0},
                               {std::numeric_limits<double>::quiet_NaN(), 300 * 70},
                               {std::numeric_limits<double>::infinity(), 300 * 70}};
    for (const FrameCase& c : cases) {
        knob->value = c.value;  // written past the control's own clamping
        EXPECT_EQ(frameTopDrawn(*knob), c.frameTop) << "value " << c.value;
    }
    struct DefaultCase {
        double defaultValue;
        double value;
    };
    const DefaultCase defaults[] = {{1.7, 1.0}, {-0.3, 0.0}};
    for (const DefaultCase& c : defaults) {
        // The default is set beyond the range and only a reset shows the effect: both the value
        // and the report must hold the nearest end, 1.0 for 1.7 and 0.0 for -0.3.
        knob->setDefaultValue(c.defaultValue);
        click(kCentre, kLButton | kDouble);
        EXPECT_EQ(knob->value, c.value) << "default " << c.defaultValue;
        EXPECT_EQ(editor.changes.back().second, c.value);
    }
}

}  // namespace
