/*
 * Checks when the hint tip shows and hides, by moving a simulated pointer and advancing the timer
 * tick by tick. A tip needs an arrival on a control with a text and then sixteen resting ticks.
 * Movement, a main button held alone, leaving the frame or the global hints option keep it away.
 * The last test covers the buttons and the position that the view reports from the same pointer.
 */
#include "KLVGlobalOptions.h"
#include "WrapperFixture.h"

#include <utility>

using VSTGUI::CPoint;
using VSTGUI::CRect;

namespace {

// Opens the editor before each test; a test that opens its own has to close this one first.
class Hints : public WrapperTest {
protected:
    void SetUp() override
    {
        WrapperTest::SetUp();
        ASSERT_TRUE(openEditor());
    }
};

TEST_F(Hints, TheTipComesOnceAtTheSixteenthRestingTickAtThePointer)
{
    arrive(kOnKnob);
    EXPECT_EQ(restingTicksUntilTip(), 16);
    EXPECT_EQ(screen().getTooltipText(), TestProductEditor::kKnobHint);
    EXPECT_EQ(screen().getTooltipRect(), CRect(70, 100, 95, 115));

    // A tip that is already up is not issued again, however long the pointer rests.
    tick(30);
    EXPECT_TRUE(screen().isTooltipVisible());
    EXPECT_EQ(gScreenTally.shows, 1);
}

// The table fixes the tolerance: one pixel between two ticks still counts as rest, two do not. A
// left or right button prevents the tip only when held without the other.
TEST_F(Hints, OnlyARestingPointerGetsATip)
{
    struct Case {
        const char* name;
        CPoint step;  // between two ticks
        int32_t buttons;
        int restingTicks;  // until the tip shows; 0 for never
    };
    const Case cases[] = {
        {"still", {0, 0}, 0, 16},
        {"one pixel across each tick", {1, 0}, 0, 16},
        {"one pixel down each tick", {0, 1}, 0, 16},
        {"two pixels across each tick", {2, 0}, 0, 0},
        {"two pixels up each tick", {0, -2}, 0, 0},
        {"left button held", {0, 0}, VSTGUI::kLButton, 0},
        {"right button held", {0, 0}, VSTGUI::kRButton, 0},
        {"left and right held", {0, 0}, VSTGUI::kLButton | VSTGUI::kRButton, 16},
        {"middle button held", {0, 0}, VSTGUI::kMButton, 16},
    };
    // Closes the editor from SetUp, since each case opens a new one and so inherits no resting
    // ticks or held buttons.
    view->close();
    for (const Case& c : cases) {
        ASSERT_TRUE(openEditor());
        CPoint at = kOnKnob;
        if (c.buttons)
            screen().mouseDown(at, c.buttons);
        else
            screen().mouseMoved(at, 0);
        tick();  // the arrival
        int found = 0;
        // Forty ticks go well past the sixteen needed, so a result of 0 can stand for never.
        for (int ticks = 1; ticks <= 40 && !found; ++ticks) {
            // The step comes before the tick, so each tick finds the pointer moved by exactly one
            // step.
            if (c.step != CPoint()) {
                at.offset(c.step.x, c.step.y);
                screen().mouseMoved(at, c.buttons);
            }
            tick();
            found = screen().isTooltipVisible() ? ticks : 0;
        }
        EXPECT_EQ(found, c.restingTicks) << c.name;
        view->close();
    }
}

TEST_F(Hints, OneMainButtonAloneHidesTheTipAndKeepsItAway)
{
    const std::pair<int32_t, bool> cases[] = {
        {VSTGUI::kLButton, true},
        {VSTGUI::kRButton, true},
        {VSTGUI::kLButton | VSTGUI::kRButton, false},
        {VSTGUI::kMButton, false},
    };
    for (const auto& [buttons, hides] : cases) {
        arrive(kOnKnob);
        ASSERT_EQ(restingTicksUntilTip(), 16) << buttons;
        // The tally runs on through all four cases, so it is compared with its value before the
        // press.
        const int shows = gScreenTally.shows;
        screen().mouseDown(kOnKnob, buttons);
        tick();
        EXPECT_EQ(screen().isTooltipVisible(), !hides) << buttons;
        tick(30);
        EXPECT_EQ(screen().isTooltipVisible(), !hides) << buttons;
        EXPECT_EQ(gScreenTally.shows, shows) << buttons;
        screen().mouseUp(kOnKnob, buttons);
        // Leaving the controls ends this rest, and the next case begins with a real arrival on the
        // knob.
        arrive(kOffControls);
    }
}

TEST_F(Hints, LeavingTheFrameHidesTheTip)
{
    arrive(kOnKnob);
    ASSERT_EQ(restingTicksUntilTip(), 16);
    screen().mouseExited();
    tick();
    EXPECT_FALSE(screen().isTooltipVisible());
    // The last known position was on the knob, yet ticks after the exit must not bring the tip
    // back.
    EXPECT_EQ(restingTicksUntilTip(), 0);
}

TEST_F(Hints, HintsSwitchedInAnotherEditorTakeEffectAtTheNextTick)
{
    arrive(kOnKnob);
    ASSERT_EQ(restingTicksUntilTip(), 16);

    // Written straight to the global, so the view gets no call and can notice the change only at
    // its next tick.
    gOptionHints = 0;  // as another editor's hints switch leaves it
    tick();
    EXPECT_FALSE(screen().isTooltipVisible());
    // The same tick passes the switch on to the product editor as parameter 45 with value 0.
    EXPECT_EQ(product().parameters.back(), (std::pair<int32_t, double>{45, 0.0}));
    EXPECT_EQ(restingTicksUntilTip(), 0);

    gOptionHints = 1;
    tick();  // sees the knob anew
    EXPECT_EQ(restingTicksUntilTip(), 16);
}

TEST_F(Hints, NothingShowsWhereThereIsNoText)
{
    for (const CPoint& where : {kOnSwitch, kOffControls, kOnStrip}) {
        arrive(where);
        EXPECT_EQ(restingTicksUntilTip(), 0) << where.x << "," << where.y;
    }
    EXPECT_EQ(gScreenTally.shows, 0);
}

TEST_F(Hints, OnlyButtonsThatTheFramesOwnEventsCarriedAreReported)
{
    arrive(kOnKnob);
    // Held since a press elsewhere: the button is not the editor's; the
    // modifier keys are reported as the platform has them.
    screen().setCurrentMouse(kOnKnob, VSTGUI::kLButton | VSTGUI::kShift);
    tick();
    EXPECT_EQ(view->getMouseButtons(), VSTGUI::kShift);

    screen().mouseMoved(kOnKnob, VSTGUI::kLButton);
    tick();
    EXPECT_EQ(view->getMouseButtons(), VSTGUI::kLButton);

    // No release event reaches the frame here; the tick finds the button up in the platform's
    // current state and drops it.
    screen().setCurrentMouse(kOnKnob, 0);  // released over another window
    tick();
    EXPECT_EQ(view->getMouseButtons(), 0);

    // The double-click flag is not a button and must not appear in the reported state.
    screen().mouseDown(kOnKnob, VSTGUI::kLButton | VSTGUI::kDoubleClick);
    tick();
    EXPECT_EQ(view->getMouseButtons(), VSTGUI::kLButton);
    screen().mouseUp(kOnKnob, VSTGUI::kLButton);

    // Outside the frame no button counts, and the pointer is still followed.
    screen().mouseExited();
    screen().setCurrentMouse({500, 400}, VSTGUI::kLButton);
    tick();
    EXPECT_EQ(view->getMouseButtons(), 0);
    KLVPoint where;
    view->getMouseLocation(where);
    EXPECT_EQ(where.x, 500);
    EXPECT_EQ(where.y, 400);
}

}  // namespace
