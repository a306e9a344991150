/*
 * Checks how a frame routes pointer and key events, how views and containers pass references on,
 * and when timers fire. Input goes in through the headless platform frame, and the views write
 * what reaches them into one shared list, so the order across several views can be compared at
 * once. Deletions are noted in the same list, which shows when a view's last reference goes. The
 * timer tests need no frame: they move an explicit clock by hand and look at the times the target
 * wrote down.
 */
#include "vstgui.h"
#include "HeadlessPlatformFrame.h"
#include "TimerClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace VSTGUI;

namespace {

// A view that writes down what reaches it.
class NotingView : public CView {
public:
    // The list is held by reference and even the destructor writes to it, so it must outlive the
    // view. The fixture sees to that by closing the frame in TearDown(), before its members are
    // destroyed.
    NotingView(const CRect& size, std::string name, std::vector<std::string>& notes,
               CMouseEventResult answer = kMouseEventHandled)
        : CView(size), name(std::move(name)), notes(notes), answer(answer)
    {
    }
    ~NotingView() override { notes.push_back(name + " deleted"); }

    CMouseEventResult onMouseDown(CPoint&, const CButtonState&) override { return note("down"); }
    CMouseEventResult onMouseUp(CPoint&, const CButtonState&) override { return note("up"); }
    CMouseEventResult onMouseMoved(CPoint&, const CButtonState&) override { return note("moved"); }
    CMouseEventResult onMouseEntered(CPoint&, const CButtonState&) override { return note("entered"); }
    CMouseEventResult onMouseExited(CPoint&, const CButtonState&) override { return note("exited"); }
    int32_t onKeyDown(VstKeyCode& key) override
    {
        // The temporary string lives until the call is over, and note() copies the text, so
        // passing its c_str() is enough.
        note(("key " + std::to_string(key.character)).c_str());
        return 1;
    }
    void takeFocus() override { note("focus"); }
    void looseFocus() override { note("focus lost"); }

private:
    // Gives the answer set at construction to the mouse handlers; the key and focus handlers use
    // it just for the note.
    CMouseEventResult note(const char* event)
    {
        notes.push_back(name + " " + event);
        return answer;
    }

    std::string name;
    std::vector<std::string>& notes;
    CMouseEventResult answer;
};

class Toolkit : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new CFrame(CRect(0, 0, 200, 200), nullptr);
        frame->open(nullptr, PlatformType::kHeadless);
        screen = static_cast<HeadlessPlatformFrame*>(frame->getPlatformFrame());
    }
    void TearDown() override
    {
        // A test that closes the frame itself sets the pointer to null, so that it isn't closed
        // twice.
        if (frame)
            frame->close();
    }

    CFrame* frame = nullptr;
    HeadlessPlatformFrame* screen = nullptr;
    std::vector<std::string> notes;
};

TEST_F(Toolkit, TheTopmostViewUnderThePointerTakesThePress)
{
    frame->addView(new NotingView(CRect(0, 0, 100, 100), "lower", notes));
    frame->addView(new NotingView(CRect(50, 50, 150, 150), "upper", notes));
    // (75, 75) lies in both views and goes to the one added last; (25, 25) lies in "lower" alone.
    // A handled press isn't passed on to the view below.
    screen->mouseDown({75, 75}, kLButton);
    screen->mouseDown({25, 25}, kLButton);
    EXPECT_EQ(notes, (std::vector<std::string>{"upper down", "lower down"}));
}

TEST_F(Toolkit, KeysReachTheFocusViewUntilItIsRemoved)
{
    auto* view = new NotingView(CRect(0, 0, 100, 100), "field", notes);
    frame->addView(view);
    // With no focus view nobody takes the key, and the result is -1 rather than the view's 1.
    EXPECT_EQ(screen->keyDown({'a', VKEY_NONE, 0}), -1);
    frame->setFocusView(view);
    EXPECT_EQ(screen->keyDown({'b', VKEY_NONE, 0}), 1);
    frame->removeView(view, true);
    EXPECT_EQ(frame->getFocusView(), nullptr);
    EXPECT_EQ(screen->keyDown({'c', VKEY_NONE, 0}), -1);
    // The focus has to be taken away before the reference is released, or looseFocus() would reach
    // a deleted view. The 98 is the character code of 'b'.
    EXPECT_EQ(notes, (std::vector<std::string>{"field focus", "field key 98", "field focus lost", "field deleted"}));
}

TEST_F(Toolkit, AContainerThatTakesNoMouseKeepsItFromItsViews)
{
    auto* panel = new CViewContainer(CRect(0, 0, 100, 100));
    panel->addView(new NotingView(CRect(0, 0, 100, 100), "inner", notes));
    frame->addView(new NotingView(CRect(0, 0, 100, 100), "beneath", notes));
    frame->addView(panel);
    // The panel lies on top, since it was added last. Switching it off hides its inner view from
    // the pointer as well, although that view is still enabled itself.
    panel->setMouseEnabled(false);
    screen->mouseDown({10, 10}, kLButton);
    EXPECT_EQ(notes, std::vector<std::string>{"beneath down"});
}

TEST_F(Toolkit, AContainerWithoutATakerPassesThePressBeneath)
{
    frame->addView(new NotingView(CRect(0, 0, 100, 100), "beneath", notes));
    auto* panel = new CViewContainer(CRect(0, 0, 100, 100));
    panel->addView(new NotingView(CRect(60, 60, 100, 100), "corner", notes));
    frame->addView(panel);
    // The point is inside the panel but outside "corner", which starts at 60, 60. The panel's own
    // area doesn't swallow the press.
    screen->mouseDown({10, 10}, kLButton);
    EXPECT_EQ(notes, std::vector<std::string>{"beneath down"});
}

TEST_F(Toolkit, AViewIsInOneContainerOnceAndReleasedOnce)
{
    auto* first = new CViewContainer(CRect(0, 0, 100, 100));
    auto* second = new CViewContainer(CRect(0, 0, 100, 100));
    frame->addView(first);
    frame->addView(second);
    auto* view = new NotingView(CRect(0, 0, 10, 10), "view", notes);
    EXPECT_TRUE(first->addView(view));
    EXPECT_FALSE(first->addView(view));
    EXPECT_EQ(first->getNbViews(), 1u);
    EXPECT_TRUE(second->addView(view));  // moves, with its reference
    EXPECT_EQ(first->getNbViews(), 0u);
    EXPECT_EQ(view->getParentView(), second);
    // The single reference moved along with the view; a second one would keep it alive after the
    // frame is closed.
    EXPECT_EQ(view->getNbReference(), 1);
    EXPECT_TRUE(view->isAttached());
    EXPECT_FALSE(first->removeView(view));
    // Closes the frame early so that the deletion can be checked in the test itself. One note
    // means one release.
    frame->close();
    frame = nullptr;
    EXPECT_EQ(notes, std::vector<std::string>{"view deleted"});
}

TEST_F(Toolkit, RemovingWithoutForgetHandsTheReferenceBack)
{
    auto* view = new NotingView(CRect(0, 0, 10, 10), "view", notes);
    frame->addView(view);
    EXPECT_TRUE(frame->removeView(view, false));
    EXPECT_FALSE(view->isAttached());
    EXPECT_EQ(view->getParentView(), nullptr);
    // The view has left the frame but lives on until the test drops the reference it got back.
    EXPECT_TRUE(notes.empty());
    view->forget();
    EXPECT_EQ(notes, std::vector<std::string>{"view deleted"});
}

TEST_F(Toolkit, ViewsAddedToAnOpenFrameAreAttachedAndKnowIt)
{
    auto* panel = new CViewContainer(CRect(10, 10, 100, 100));
    auto* view = new NotingView(CRect(5, 5, 10, 10), "view", notes);
    // The panel is put together before it belongs to a frame, so attaching has to reach down to
    // the views it already holds.
    panel->addView(view);
    EXPECT_FALSE(view->isAttached());
    EXPECT_EQ(view->getFrame(), nullptr);
    frame->addView(panel);
    EXPECT_TRUE(view->isAttached());
    EXPECT_EQ(view->getFrame(), frame);
    CPoint corner(5, 5);
    view->localToFrame(corner);
    // The point is relative to the panel, whose corner at 10, 10 is added. The view's own corner
    // isn't added on top, which would give 20, 20.
    EXPECT_EQ(corner, CPoint(15, 15));
}

TEST_F(Toolkit, TooltipAttributesAreReplacedAndSizeChecked)
{
    auto* view = new NotingView(CRect(0, 0, 10, 10), "view", notes);
    frame->addView(view);
    // The sizes count the terminating zero: 6 bytes for "first", 4 for "two".
    view->setAttribute(kCViewTooltipAttribute, 6, "first");
    view->setAttribute(kCViewTooltipAttribute, 4, "two");
    uint32_t size = 0;
    ASSERT_TRUE(view->getAttributeSize(kCViewTooltipAttribute, size));
    EXPECT_EQ(size, 4u);
    char small[2];
    uint32_t read = 0;
    // Two bytes can't hold the four stored, and the call fails instead of handing out part of the
    // text.
    EXPECT_FALSE(view->getAttribute(kCViewTooltipAttribute, sizeof small, small, read));
    char text[8];
    ASSERT_TRUE(view->getAttribute(kCViewTooltipAttribute, sizeof text, text, read));
    EXPECT_STREQ(text, "two");
    EXPECT_EQ(kCViewTooltipAttribute, 0x63767474u);  // 'cvtt'
}

TEST_F(Toolkit, EnteringMovingAndLeaving)
{
    frame->addView(new NotingView(CRect(20, 20, 40, 40), "view", notes));
    // The first move misses the view and leaves no note. The second brings both "entered" and
    // "moved", in that order.
    screen->mouseMoved({10, 10}, 0);
    screen->mouseMoved({30, 30}, 0);
    screen->mouseExited();
    EXPECT_EQ(notes, (std::vector<std::string>{"view entered", "view moved", "view exited"}));
}

// --- timers ---

struct TimerTarget : CBaseObject {
    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override
    {
        // Compares addresses and not characters, so a message counts only if it is the timer's own
        // constant.
        if (message != CVSTGUITimer::kMsgTimer)
            return kMessageUnknown;
        fires.push_back(TimerClock::now());
        // With stopAfter at 0 the timer is never stopped from here. The sender is checked because
        // a test also calls this with null.
        if (sender && stopAfter && fires.size() == stopAfter)
            static_cast<CVSTGUITimer*>(sender)->stop();
        return kMessageNotified;
    }
    std::vector<uint64_t> fires;
    size_t stopAfter = 0;
};

TEST(Timers, FireOnTheExplicitClockAtTheirRate)
{
    TimerTarget target;
    auto* timer = new CVSTGUITimer(&target, 30, true);
    const uint64_t start = TimerClock::now();
    // One step of 100 ms brings three firings, at 30, 60 and 90. The target reads the clock during
    // each call, so the clock must stop at each due time and not jump straight to 100.
    TimerClock::advance(100);
    ASSERT_EQ(target.fires.size(), 3u);
    EXPECT_EQ(target.fires[0] - start, 30u);
    EXPECT_EQ(target.fires[2] - start, 90u);
    // The clock stands at 100, so the next firing is due at 150 and no longer at 120.
    timer->setFireTime(50);  // counted from now
    TimerClock::advance(49);
    EXPECT_EQ(target.fires.size(), 3u);
    TimerClock::advance(1);
    EXPECT_EQ(target.fires.size(), 4u);
    timer->stop();
    TimerClock::advance(1000);
    EXPECT_EQ(target.fires.size(), 4u);
    timer->forget();
}

TEST(Timers, ATimerStoppedByItsTargetFiresNoMore)
{
    TimerTarget target;
    target.stopAfter = 2;
    auto* timer = new CVSTGUITimer(&target, 10, true);
    TimerClock::advance(100);
    // The step has room for ten firings, but the stop made inside the second call must cancel the
    // other eight.
    EXPECT_EQ(target.fires.size(), 2u);
    EXPECT_FALSE(timer->isRunning());
    timer->forget();
}

TEST(Timers, OnlyTheTimersOwnMessagePointerCounts)
{
    TimerTarget target;
    // An array of its own has its own address, which is enough for notify() to decline it.
    const char sameText[] = "timer fired";
    EXPECT_EQ(target.notify(nullptr, sameText), kMessageUnknown);
    EXPECT_EQ(target.notify(nullptr, CVSTGUITimer::kMsgTimer), kMessageNotified);
}

}  // namespace
