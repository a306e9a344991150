/*
 * Checks the toolkit view that stands for an engine control, mostly by sending mouse and wheel
 * events to the headless frame and reading what a probe control recorded. Events travel from the
 * frame through the panel to the twin and on to the control, whose answer goes back the same way.
 * Changes travel the other way, from the control through its twin to the editor or another
 * listener. The fixture opens the editor before it adds the panel and the control.
 */
#include "CKLVBaseControlWrapper.h"
#include "EngineFixture.h"

#include <gtest/gtest.h>

#include <cstring>

using Veltrane::CKLVBaseControlWrapper;

namespace {

// A control at (100, 100)-(150, 150) of a panel at (0, 0), pressed through
// the headless frame as a user would.
class ControlView : public ::testing::Test {
protected:
    void SetUp() override
    {
        editor.open();
        panel = editor.addPanel({0, 0, 435, 327});
        control = new ProbeControl({100, 100, 150, 150}, 3, 5);
        panel->addView(control);
    }

    // The cast gives null when the control has no twin of this class, so tests use the result only
    // while the control is on its panel.
    CKLVBaseControlWrapper* twin() const { return dynamic_cast<CKLVBaseControlWrapper*>(control->engineView); }
    VSTGUI::HeadlessPlatformFrame& screen() { return editor.screen(); }

    TestEditor editor;
    Veltrane::CKLVViewContainerWrapper* panel = nullptr;
    ProbeControl* control = nullptr;
};

// The twin is called directly, so the result is seen before the frame acts on it. Of the answers
// tried, 1 is handled and the rest, including 0 and the unlisted 7, are not.
TEST_F(ControlView, OnlyAnAnswerOfOneCountsAsHandled)
{
    struct AnswerCase {
        int32_t answer;
        VSTGUI::CMouseEventResult result;
    };
    const AnswerCase cases[] = {{1, VSTGUI::kMouseEventHandled},    {2, VSTGUI::kMouseEventNotHandled},
                                {3, VSTGUI::kMouseEventNotHandled}, {4, VSTGUI::kMouseEventNotHandled},
                                {0, VSTGUI::kMouseEventNotHandled}, {7, VSTGUI::kMouseEventNotHandled}};
    for (const AnswerCase& c : cases) {
        control->answer = c.answer;
        VSTGUI::CPoint where(120, 120);
        EXPECT_EQ(twin()->onMouseDown(where, VSTGUI::kLButton), c.result) << "answer " << c.answer;
        EXPECT_EQ(twin()->onMouseUp(where, VSTGUI::kLButton), c.result) << "answer " << c.answer;
        EXPECT_EQ(twin()->onMouseMoved(where, VSTGUI::kLButton), c.result) << "answer " << c.answer;
        EXPECT_EQ(twin()->onMouseEntered(where, 0), c.result) << "answer " << c.answer;
        EXPECT_EQ(twin()->onMouseExited(where, 0), c.result) << "answer " << c.answer;
    }
}

TEST_F(ControlView, ControlsSeeTheButtonWordMasked)
{
    // A right click with Shift, with bits beyond the double click set.
    screen().mouseDown({120, 120}, 0x18 | 0x800 | 0x1 | 0x10000);
    // Only 0x18 is left; 0x800, 0x1 and 0x10000 are all removed before the control sees the word.
    EXPECT_EQ(control->lastButtons, 0x18);
    screen().mouseUp({120, 120}, 0x18 | 0x800);
    EXPECT_EQ(control->lastButtons, 0x18);
}

// The panel starts at y 200, so a press at (30, 230) in the frame reaches the control as (30, 30).
TEST_F(ControlView, PointsArriveInTheContainersCoordinates)
{
    Veltrane::CKLVViewContainerWrapper* lower = editor.addPanel({0, 200, 435, 327});
    auto* inner = new ProbeControl({10, 10, 60, 60}, 4);
    lower->addView(inner);
    screen().mouseDown({30, 230}, VSTGUI::kLButton);
    ASSERT_EQ(inner->events, std::vector<std::string>{"down"});
    EXPECT_EQ(inner->lastPoint.x, 30);
    EXPECT_EQ(inner->lastPoint.y, 30);
}

TEST_F(ControlView, AHandledPressKeepsTheMovesAndTheReleaseEvenOutsideTheView)
{
    screen().mouseDown({120, 120}, VSTGUI::kLButton);
    // The press itself is dropped from the record, so only what follows it is compared.
    control->events.clear();
    screen().mouseMoved({300, 10}, VSTGUI::kLButton);
    screen().mouseUp({300, 10}, VSTGUI::kLButton);
    EXPECT_EQ(control->events, (std::vector<std::string>{"moved", "up"}));
    // The point is passed on as it is, not held to the control's edge at 150.
    EXPECT_EQ(control->lastPoint.x, 300);
}

// After an answer of 3 the control is not tracked, so neither the move nor the release outside it
// arrives.
TEST_F(ControlView, AnAnswerOfThreeEndsThePress)
{
    control->answer = 3;
    screen().mouseDown({120, 120}, VSTGUI::kLButton);
    control->events.clear();
    screen().mouseMoved({300, 10}, VSTGUI::kLButton);
    screen().mouseUp({300, 10}, VSTGUI::kLButton);
    EXPECT_TRUE(control->events.empty());
}

TEST_F(ControlView, ThePointerEntersAndLeavesTheControl)
{
    screen().mouseMoved({10, 10}, 0);
    screen().mouseMoved({120, 120}, 0);
    screen().mouseMoved({125, 125}, 0);
    screen().mouseMoved({10, 10}, 0);
    // The first move misses the control. Coming in at (120, 120) gives both an entry and a move,
    // and leaving gives only the exit.
    EXPECT_EQ(control->events, (std::vector<std::string>{"entered", "moved", "moved", "exited"}));
}

TEST_F(ControlView, TheWheelGoesToTheControlUnderThePointer)
{
    EXPECT_TRUE(screen().wheel({120, 120}, 1.5f, VSTGUI::kShift));
    EXPECT_EQ(control->events, std::vector<std::string>{"wheel"});
    EXPECT_EQ(control->lastDistance, 1.5f);
    EXPECT_EQ(control->lastButtons, VSTGUI::kShift);
    // The frame's result follows the control's answer, and it is also false where no control lies
    // under the pointer.
    control->wheelAnswer = false;
    EXPECT_FALSE(screen().wheel({120, 120}, 1.0f));
    EXPECT_FALSE(screen().wheel({10, 10}, 1.0f));
}

// An answer of 2 leaves the press unhandled, yet the report is still made, with the buttons and
// modifiers. Once hostParameter is false, a press adds no further report.
TEST_F(ControlView, EveryPressOnAHostParameterIsReportedWithItsTag)
{
    control->answer = 2;
    screen().mouseDown({120, 120}, VSTGUI::kLButton | VSTGUI::kAlt);
    ASSERT_EQ(editor.mouseDownReports.size(), 1u);
    EXPECT_EQ(editor.mouseDownReports[0], std::make_pair(3, VSTGUI::kLButton | VSTGUI::kAlt));
    control->hostParameter = false;
    screen().mouseDown({120, 120}, VSTGUI::kLButton);
    EXPECT_EQ(editor.mouseDownReports.size(), 1u);
}

TEST_F(ControlView, AListenerThatIsNoEditorHearsChangesButGetsNoReport)
{
    struct PlainListener : VSTGUI::IControlListener {
        void valueChanged(VSTGUI::CControl*) override { ++changes; }
        int changes = 0;
    } listener;
    auto* other = new ProbeControl({200, 100, 250, 150}, 6);
    // A second wrapper around the same container, with a listener that is no editor; controls
    // added through it report to that listener.
    auto* plainPanel = new Veltrane::CKLVViewContainerWrapper(panel->getContainer(), &listener, false);
    plainPanel->addView(other);
    screen().mouseDown({220, 120}, VSTGUI::kLButton);
    other->engineView->valueChanged();
    EXPECT_TRUE(editor.mouseDownReports.empty());
    EXPECT_EQ(listener.changes, 1);
    KLVOffscreenContext* surface = other->engineView->createOffscreenContext(20, 20);
    // The surface object exists even so, and only its bitmap is null.
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->getBitmap(), nullptr);  // no editor, no frame, no surface
    surface->forget();
    delete plainPanel;  // the container belongs to the other wrapper
}

// The value is written to the field alone, so the twin learns of it only in valueChanged(). The
// editor must already hear 0.75 there, which a float holds exactly.
TEST_F(ControlView, ValueChangedCopiesTheControlsValueBeforeTheListenerHears)
{
    control->value = 0.75;
    control->engineView->valueChanged();
    ASSERT_EQ(editor.changes.size(), 1u);
    EXPECT_EQ(editor.changes[0], std::make_pair(3, 0.75));
    EXPECT_EQ(twin()->getValue(), 0.75f);
}

TEST_F(ControlView, SetValueKeepsTheViewsValueInRangeAndMarksIt)
{
    // Redrawn first, so that the dirty mark checked below can only come from setValue().
    editor.redraw();
    control->setValue(1.7);
    EXPECT_EQ(twin()->getValue(), 1.0f);
    EXPECT_EQ(control->value, 1.0);
    EXPECT_TRUE(twin()->isDirty());
    control->setValue(-0.2);
    EXPECT_EQ(twin()->getValue(), 0.0f);
}

TEST_F(ControlView, ANewSizeMovesTheMouseAreaToo)
{
    // Only the corner of this rectangle counts. The size comes from the 50 by 50 of construction,
    // so factor 2 gives 100 by 100 and an edge at 300.
    control->rect = {200, 200, 220, 220};
    control->setSizeFactor(2.0);
    EXPECT_EQ(twin()->getViewSize(), VSTGUI::CRect(200, 200, 300, 300));
    EXPECT_EQ(twin()->getMouseableArea(), VSTGUI::CRect(200, 200, 300, 300));
    // This point lies outside both the old area and the 20 by 20 rectangle, so the press arrives
    // only if the mouse area has grown.
    screen().mouseDown({250, 250}, VSTGUI::kLButton);
    EXPECT_EQ(control->events.back(), "down");
}

TEST_F(ControlView, TwinsAreNotCopied)
{
    // A twin is tied to one control, so asking for a copy yields null.
    EXPECT_EQ(twin()->newCopy(), nullptr);
}

}  // namespace
