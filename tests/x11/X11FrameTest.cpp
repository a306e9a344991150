// A frame embedded in a window of a host on a real X server (the test's own
// Xvfb): what it shows, what reaches its views, and how it copes with hosts
// that misbehave.
#include "X11TestSupport.h"

#include "CVSTGUITimer.h"
#include "HeadlessPlatformFrame.h"
#include "PanelPreview.h"
#include "PlatformRunLoop.h"
#include "vstgui.h"
#include "x11/X11PlatformFrame.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <dirent.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

using namespace VSTGUI;

namespace {

// Writes down what reaches it, buttons and keys in full.
class NotingView : public CView {
public:
    // The notes are held by reference, so several views, even on different frames, can write into
    // one list and their order relative to each other is kept. The list must outlive the views.
    NotingView(const CRect& size, std::string name, std::vector<std::string>& notes)
        : CView(size), name(std::move(name)), notes(notes)
    {
    }

    // The button word is noted whole, modifiers included: the left button alone reads 0x2, the
    // right button with Shift 0x18, which is 0x8 + 0x10.
    CMouseEventResult onMouseDown(CPoint&, const CButtonState& b) override { return note("down " + hex(b)); }
    CMouseEventResult onMouseUp(CPoint&, const CButtonState& b) override { return note("up " + hex(b)); }
    CMouseEventResult onMouseMoved(CPoint&, const CButtonState& b) override { return note("moved " + hex(b)); }
    CMouseEventResult onMouseEntered(CPoint&, const CButtonState&) override { return note("entered"); }
    CMouseEventResult onMouseExited(CPoint&, const CButtonState&) override { return note("exited"); }
    bool onWheel(const CPoint&, const float& distance, const CButtonState& b) override
    {
        // The distance is cut to a whole number, so one notch up reads 1 and one notch down -1.
        note("wheel " + std::to_string(int(distance)) + " " + hex(b));
        return true;
    }
    // Notes the character, the virtual key and the modifiers as decimal numbers. Returning 1 tells
    // the frame that the key has been used.
    int32_t onKeyDown(VstKeyCode& key) override
    {
        note("key " + std::to_string(key.character) + " virt " + std::to_string(key.virt) + " mods " +
             std::to_string(key.modifier));
        return 1;
    }

private:
    // The result matters for more than the note: a view that answers a press with
    // kMouseEventHandled is the one that gets the moves and the release that follow.
    CMouseEventResult note(const std::string& what)
    {
        notes.push_back(name + " " + what);
        return kMouseEventHandled;
    }

    std::string name;
    std::vector<std::string>& notes;
};

// A control turned by dragging up and down, as a knob is.
class DragControl : public CControl {
public:
    using CControl::CControl;

    // Remembers where the drag began and the value at that moment. onMouseMoved works from these
    // two alone, and the beginEdit here is matched by the endEdit in onMouseUp.
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState&) override
    {
        startY = where.y;
        startValue = getValue();
        beginEdit();
        return kMouseEventHandled;
    }
    // Moves without the left button are turned down, so a pointer that merely passes over leaves
    // the value alone.
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override
    {
        if (!buttons.isLeftButton())
            return kMouseEventNotHandled;
        // A hundred units of travel cover a range of 1, and upwards raises the value because y
        // grows downwards. The value is worked out from the start of the drag, not from the last
        // move, so the result is the same however many moves arrive in between.
        setValue(float(startValue + (startY - where.y) / 100));
        valueChanged();
        return kMouseEventHandled;
    }
    CMouseEventResult onMouseUp(CPoint&, const CButtonState&) override
    {
        endEdit();
        return kMouseEventHandled;
    }

private:
    CCoord startY = 0;
    float startValue = 0;
};

// Counts changes and ended edits separately: a drag may report many changes but should end once.
class CountingListener : public IControlListener {
public:
    void valueChanged(CControl*) override { ++changes; }
    void controlEndEdit(CControl*) override { ++ends; }
    int changes = 0;
    int ends = 0;
};

// Counts the entries of the process's descriptor folder. That takes in "." and ".." and the
// descriptor opendir itself uses, so a single result is too high; only the comparison of two
// results means something. It gives 0 when the folder can't be opened.
int openDescriptors()
{
    int count = 0;
    if (DIR* folder = opendir("/proc/self/fd")) {
        while (readdir(folder))
            ++count;
        closedir(folder);
    }
    return count;
}

}  // namespace

TEST_F(EmbeddedFrame, IsAChildOfTheHostsWindowOfItsSize)
{
    const std::vector<xcb_window_t> children = host->children(parent);
    // Asserted rather than expected, because the next line reads the first child.
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0], platform()->getWindow());
    const WindowState child = host->state(platform()->getWindow());
    EXPECT_TRUE(child.viewable);
    // The frame lies at the parent's own origin, so its place on the root window is the parent's
    // position and its extent the frame's 200 by 100.
    EXPECT_EQ(child.onRoot, CRect(kParentX, kParentY, kParentX + 200, kParentY + 100));
    CPoint global;
    ASSERT_TRUE(platform()->getGlobalPosition(global));
    EXPECT_EQ(global, CPoint(kParentX, kParentY));

    // A zoom: the frame's window follows, and the host's when asked.
    frame->setSize(400, 250);
    // The two sizes are set separately: setSize is for the frame's own window, setParentSize asks
    // for the host's and reports whether it took the size.
    ASSERT_TRUE(platform()->setParentSize(400, 250));
    pumpEditors(*host);
    EXPECT_EQ(host->state(platform()->getWindow()).onRoot.getSize(), CPoint(400, 250));
    EXPECT_EQ(host->state(parent).onRoot.getSize(), CPoint(400, 250));
}

// The host's window does not take a size when a window manager holds it, or
// when the host has destroyed it and the frame has not yet heard.
TEST_F(EmbeddedFrame, HostsWindowThatDoesNotTakeTheSizeIsReported)
{
    host->holdTopLevelWindows();
    // The answer tells what became of the window, not whether a request went out: the parent still
    // has its 300 by 200, so it is false.
    EXPECT_FALSE(platform()->setParentSize(400, 250));
    EXPECT_EQ(host->state(parent).onRoot.getSize(), CPoint(300, 200));
    // Should the manager grant the request later, it grants the next too.
    EXPECT_EQ(host->heldSizeRequests(), (std::vector<CPoint>{{400, 250}, {300, 200}}));

    // The same call is made on both sides of the pump. The first finds the window gone while the
    // frame still believes in it; after the pump the frame knows, hasWindow is false, and the call
    // must still fail quietly.
    host->destroyWindow(parent);
    EXPECT_FALSE(platform()->setParentSize(400, 250));
    pumpEditors(*host);
    EXPECT_FALSE(platform()->hasWindow());
    EXPECT_FALSE(platform()->setParentSize(400, 250));
}

TEST_F(EmbeddedFrame, PointerButtonsWheelAndKeysReachTheViewsAsOnTheHeadlessFrame)
{
    // One action, given in both worlds: xButton, held and keysym drive the X server, while word
    // and key are handed to the headless frame directly. Both must lead to the same notes.
    struct Step {
        enum Kind { kMove, kPress, kRelease, kWheel, kKey, kLeave } kind;
        CPoint at;                    // frame pixels
        int xButton;                  // the server's button number
        std::vector<uint32_t> held;   // modifier keys held down meanwhile
        int32_t word;                 // the event's button state, as the headless frame is given it
        uint32_t keysym;
        VstKeyCode key;
        std::vector<std::string> notes;
    };
    // The rows build on each other and can't be reordered freely: each starts with the pointer
    // where the last one left it. The second press at {32, 31} follows the first closely, so it is
    // a double click, 0x402 = 0x2 + 0x400. Control, Alt and the middle button give 0x64 = 0x20 +
    // 0x40 + 0x4, and Control on a key arrives as MODIFIER_COMMAND, 4.
    const std::vector<Step> steps = {
        {Step::kMove, {30, 30}, 0, {}, 0, 0, {}, {"a entered", "a moved 0x0"}},
        {Step::kPress, {30, 30}, 1, {}, kLButton, 0, {}, {"a down 0x2"}},
        {Step::kMove, {32, 31}, 0, {}, kLButton, 0, {}, {"a moved 0x2"}},
        {Step::kRelease, {32, 31}, 1, {}, kLButton, 0, {}, {"a up 0x2"}},
        {Step::kPress, {32, 31}, 1, {}, kLButton | kDoubleClick, 0, {}, {"a down 0x402"}},
        {Step::kRelease, {32, 31}, 1, {}, kLButton, 0, {}, {"a up 0x2"}},
        {Step::kMove, {150, 50}, 0, {}, 0, 0, {}, {"a exited", "b entered", "b moved 0x0"}},
        {Step::kPress, {150, 50}, 3, {XKB_KEY_Shift_L}, kRButton | kShift, 0, {}, {"b down 0x18"}},
        {Step::kRelease, {150, 50}, 3, {XKB_KEY_Shift_L}, kRButton | kShift, 0, {}, {"b up 0x18"}},
        {Step::kPress, {150, 50}, 2, {XKB_KEY_Control_L, XKB_KEY_Alt_L}, kMButton | kControl | kAlt, 0, {},
         {"b down 0x64"}},
        {Step::kRelease, {150, 50}, 2, {XKB_KEY_Control_L, XKB_KEY_Alt_L}, kMButton | kControl | kAlt, 0, {},
         {"b up 0x64"}},
        {Step::kWheel, {150, 50}, 4, {XKB_KEY_Super_L}, kApple, 0, {}, {"b wheel 1 0x80"}},
        {Step::kWheel, {150, 50}, 5, {}, 0, 0, {}, {"b wheel -1 0x0"}},
        {Step::kKey, {}, 0, {}, 0, XKB_KEY_a, {'a', VKEY_NONE, 0}, {"b key 97 virt 0 mods 0"}},
        {Step::kKey, {}, 0, {XKB_KEY_Shift_L}, 0, XKB_KEY_a, {'A', VKEY_NONE, MODIFIER_SHIFT},
         {"b key 65 virt 0 mods 1"}},
        {Step::kKey, {}, 0, {XKB_KEY_Control_L}, 0, XKB_KEY_Return, {0, VKEY_RETURN, MODIFIER_COMMAND},
         {"b key 0 virt 4 mods 4"}},
        {Step::kKey, {}, 0, {}, 0, XKB_KEY_space, {' ', VKEY_SPACE, 0}, {"b key 32 virt 7 mods 0"}},
        {Step::kKey, {}, 0, {}, 0, XKB_KEY_Tab, {0, VKEY_TAB, 0}, {"b key 0 virt 2 mods 0"}},
        {Step::kLeave, {}, 0, {}, 0, 0, {}, {"b exited"}},
    };

    auto* headlessFrame = new CFrame(CRect(0, 0, 200, 100), nullptr);
    headlessFrame->open(nullptr, PlatformType::kHeadless);
    auto* headless = static_cast<HeadlessPlatformFrame*>(headlessFrame->getPlatformFrame());
    // Both frames get the same views, all writing into one list. That is why the loop below takes
    // the notes after each half of a step, before the other frame is touched.
    for (CFrame* each : {frame, headlessFrame}) {
        each->addView(new NotingView(CRect(10, 10, 90, 90), "a", notes));
        auto* b = new NotingView(CRect(110, 10, 190, 90), "b", notes);
        each->addView(b);
        // Keys go to the focus view and not to the view under the pointer, so every key step is
        // noted by b.
        each->setFocusView(b);
    }
    // The focus view is the frame's own affair; the X server sends keys to the frame only once its
    // window has the keyboard focus.
    host->setFocus(platform()->getWindow());
    pumpEditors(*host);
    EXPECT_TRUE(platform()->hasKeyboardFocus());
    // Drops whatever the setup caused, so that the first step starts with an empty list.
    takeNotes();

    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        const int x = kParentX + int(step.at.x);
        const int y = kParentY + int(step.at.y);
        switch (step.kind) {
        case Step::kMove:
            host->moveTo(x, y);
            break;
        case Step::kPress:
        case Step::kRelease:
            // The modifiers are pressed through the server too, while b has the focus. The
            // expected notes hold no line for them, so a modifier key on its own must not reach
            // the view as a key.
            host->withKeys(step.held, [&] { host->button(step.xButton, step.kind == Step::kPress); });
            break;
        case Step::kWheel:
            // X reports the wheel as buttons 4 (up) and 5 (down), each notch a press and a
            // release. One note is expected for the pair, so the release must not count as a
            // second notch.
            host->withKeys(step.held, [&] { host->click(step.xButton); });
            break;
        case Step::kKey:
            host->withKeys(step.held, [&] { host->type(step.keysym); });
            break;
        case Step::kLeave:
            // A point on the screen well outside the frame, so the pointer leaves the window and b
            // must be told.
            host->moveTo(1200, 780);
            break;
        }
        pumpEditors(*host);
        EXPECT_EQ(takeNotes(), step.notes) << "step " << i << " on the X server";

        switch (step.kind) {
        case Step::kMove:
            headless->mouseMoved(step.at, step.word);
            break;
        case Step::kPress:
            headless->mouseDown(step.at, step.word);
            break;
        case Step::kRelease:
            headless->mouseUp(step.at, step.word);
            break;
        case Step::kWheel:
            // The headless frame takes a distance instead of a button, so button 4 becomes 1 and
            // button 5 becomes -1.
            headless->wheel(step.at, step.xButton == 4 ? 1.0f : -1.0f, step.word);
            break;
        case Step::kKey:
            headless->keyDown(step.key);
            break;
        case Step::kLeave:
            headless->mouseExited();
            break;
        }
        EXPECT_EQ(takeNotes(), step.notes) << "step " << i << " on the headless frame";
    }
    headlessFrame->close();
}

TEST_F(EmbeddedFrame, ADragTurnsAControlAndGoesOnOutsideTheWindow)
{
    CountingListener listener;
    auto* control = new DragControl(CRect(10, 10, 90, 90), &listener, 7);
    control->setValue(0.2f);
    frame->addView(control);
    host->moveTo(kParentX + 50, kParentY + 80);
    host->button(1, true);
    // Thirty pixels up from the press at y 80: 0.2 + (80 - 50) / 100 = 0.5.
    host->moveTo(kParentX + 50, kParentY + 50);
    pumpEditors(*host);
    EXPECT_NEAR(control->getValue(), 0.5f, 1e-5);
    // Only a lower limit, as the number of moves that arrive is not what is tested here.
    EXPECT_GE(listener.changes, 1);
    // Above the window: the server keeps sending the pointer to the frame until the release.
    host->moveTo(kParentX + 50, kParentY - 10);
    pumpEditors(*host);
    EXPECT_NEAR(control->getValue(), 1.0f, 1e-5);
    host->button(1, false);
    pumpEditors(*host);
    // The release happens outside the window as well; were it lost, the edit would stay open and
    // the count would be 0.
    EXPECT_EQ(listener.ends, 1);
}

TEST_F(EmbeddedFrame, AtZoomTwoThePointerReachesTheViewsThroughTheInverseScale)
{
    frame->setSize(400, 200);
    frame->setTransform(CGraphicsTransform::scale(2, 2));
    frame->addView(new NotingView(CRect(10, 10, 90, 90), "a", notes));
    // Halved by the inverse scale, the points are (30, 30), (85, 85) and (95, 30). The first two
    // lie in the view. The second would miss it if the scale were ignored, and the third is just
    // past the right edge at 90, so its click leaves only the exit in the notes.
    for (const CPoint& at : {CPoint(60, 60), CPoint(170, 170), CPoint(190, 60)}) {
        host->moveTo(kParentX + int(at.x), kParentY + int(at.y));
        host->click(1);
    }
    pumpEditors(*host);
    EXPECT_EQ(takeNotes(), (std::vector<std::string>{"a entered", "a moved 0x0", "a down 0x2", "a up 0x2",
                                                     "a moved 0x0", "a down 0x2", "a up 0x2", "a exited"}));
}

TEST_F(EmbeddedFrame, RepairsAnExposureFromItsBufferWithoutDrawingTheViews)
{
    // Fills itself with one plain colour, so any pixel of the window can be checked, and counts
    // how often it is asked to draw.
    struct CountingView : CView {
        using CView::CView;
        void draw(CDrawContext* context) override
        {
            ++draws;
            context->setFillColor({0x20, 0xa0, 0x40, 0xff});
            context->drawRect(getViewSize(), kDrawFilled);
        }
        int draws = 0;
    };
    auto* view = new CountingView(CRect(0, 0, 200, 100));
    frame->addView(view);
    frame->idle();
    pumpEditors(*host);
    // The count after the first painting is the mark to compare with; how many draws that took
    // does not matter.
    const int drawn = view->draws;
    EXPECT_GE(drawn, 1);
    // Another window covers the frame and goes away again.
    const xcb_window_t cover = host->makeWindow(kParentX + 10, kParentY + 10, 150, 60);
    // Taking the cover away makes the server ask for the uncovered part again. The pump delivers
    // that request, and the count of draws must stay as it was.
    host->destroyWindow(cover);
    pumpEditors(*host);
    EXPECT_EQ(view->draws, drawn);
    const Screenshot shot = host->capture(platform()->getWindow());
    // The cover spans (10, 10) to (160, 70) of the frame. The two middle points were under it, the
    // outer two were not, so both the repaired and the untouched parts are looked at. The colour
    // is the fill's red, green and blue in one number.
    for (const CPoint& at : {CPoint(5, 5), CPoint(50, 40), CPoint(150, 60), CPoint(195, 95)})
        EXPECT_EQ(shot.at(int(at.x), int(at.y)), 0x20a040u) << at.x << ", " << at.y;
}

TEST_F(EmbeddedFrame, ShowsAndHidesATooltipUnderTheAskedRectangle)
{
    ASSERT_TRUE(platform()->showTooltip(CRect(20, 20, 45, 35), "Decay"));
    // Kept in a variable because the frame reports 0 once the tip is hidden, and the end of the
    // test still asks the server about this very window.
    const uint32_t tip = platform()->getTooltipWindow();
    ASSERT_NE(tip, 0u);
    pumpEditors(*host);
    const WindowState shown = host->state(tip);
    EXPECT_TRUE(shown.viewable);
    // Override-redirect keeps a window manager from placing or decorating the tip.
    EXPECT_TRUE(shown.overrideRedirect);
    // The left edge of the rectangle and its bottom, 20 and 35, added to the frame's position.
    EXPECT_EQ(shown.onRoot.getTopLeft(), CPoint(kParentX + 20, kParentY + 35));
    const Screenshot picture = host->capture(tip);
    int dark = 0;
    // Counts pixels whose blue part is low, which is enough to tell dark text from a light ground
    // without depending on the font.
    for (uint32_t pixel : picture.pixels)
        dark += (pixel & 0xff) < 0x60;
    EXPECT_GT(dark, 10) << "the text is drawn";

    ASSERT_TRUE(platform()->hideTooltip());
    EXPECT_EQ(platform()->getTooltipWindow(), 0u);
    pumpEditors(*host);
    EXPECT_FALSE(host->state(tip).exists);
}

TEST_F(EmbeddedFrame, ATooltipShownOverAnotherTakesItsPlace)
{
    // The number of targets before any tip is the base: with a tip shown it must be one more,
    // however many tips came before, and with none it must be back at the base.
    const size_t targets = X11::Connection::current()->getTargetCount();
    ASSERT_TRUE(platform()->showTooltip(CRect(20, 20, 45, 35), "Decay"));
    const uint32_t first = platform()->getTooltipWindow();
    ASSERT_TRUE(platform()->showTooltip(CRect(60, 20, 85, 35), "Damp"));
    EXPECT_NE(platform()->getTooltipWindow(), first);
    pumpEditors(*host);
    EXPECT_FALSE(host->state(first).exists);
    // No event of the first tip's window reaches the frame any more.
    EXPECT_EQ(X11::Connection::current()->getTargetCount(), targets + 1);
    ASSERT_TRUE(platform()->hideTooltip());
    EXPECT_EQ(X11::Connection::current()->getTargetCount(), targets);
}

TEST_F(EmbeddedFrame, AClickOnATooltipReachesTheViewBeneathIt)
{
    frame->addView(new NotingView(CRect(0, 0, 200, 100), "knob", notes));
    ASSERT_TRUE(platform()->showTooltip(CRect(20, 20, 45, 35), "Decay"));
    pumpEditors(*host);
    ASSERT_TRUE(host->state(platform()->getTooltipWindow()).viewable);
    // Just inside the tip, which lies under the asked rectangle.
    host->moveTo(kParentX + 24, kParentY + 38);
    host->click(1);
    pumpEditors(*host);
    const std::vector<std::string> seen = takeNotes();
    // Only the press is looked for, since the other notes around it are of no concern here.
    EXPECT_NE(std::find(seen.begin(), seen.end(), "knob down 0x2"), seen.end());
}

TEST_F(EmbeddedFrame, TwoFramesInTwoParentsShareOneConnection)
{
    const xcb_window_t otherParent = host->makeWindow(500, 100, 300, 200);
    CFrame* other = openFrame(otherParent, CRect(0, 0, 200, 100));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(platform(other)->getConnection(), platform()->getConnection());
    // The connection counts the frames that use it, which is how it can outlive the first of them.
    EXPECT_EQ(X11::Connection::current()->getUserCount(), 2);
    frame->addView(new NotingView(CRect(0, 0, 200, 100), "first", notes));
    other->addView(new NotingView(CRect(0, 0, 200, 100), "second", notes));

    host->moveTo(550, 150);
    host->click(1);
    host->moveTo(150, 150);
    host->click(1);
    pumpEditors(*host);
    // Events of both windows come through one connection in the server's order, so the second
    // frame's exit stands before the first frame's entry.
    EXPECT_EQ(takeNotes(), (std::vector<std::string>{"second entered", "second moved 0x0", "second down 0x2",
                                                     "second up 0x2", "second exited", "first entered",
                                                     "first moved 0x0", "first down 0x2", "first up 0x2"}));
    // Closing one frame must leave the shared connection to the other, which is shown by its still
    // receiving the pointer and the click below.
    frame->close();
    frame = nullptr;
    EXPECT_EQ(X11::Connection::current()->getUserCount(), 1);
    host->moveTo(560, 150);
    host->click(1);
    pumpEditors(*host);
    EXPECT_EQ(takeNotes(), (std::vector<std::string>{"second entered", "second moved 0x0", "second down 0x2",
                                                     "second up 0x2"}));
    other->close();
}

TEST_F(EmbeddedFrame, FiftyOpenAndCloseCyclesLeaveNothingBehind)
{
    // With the fixture's frame open, the connection would stay up throughout. Closing it first
    // makes each cycle open and close a connection of its own, and gives a count of descriptors
    // with none open.
    frame->close();
    frame = nullptr;
    const int descriptors = openDescriptors();
    for (int cycle = 0; cycle < 50; ++cycle) {
        CFrame* cycled = openFrame(parent, CRect(0, 0, 200, 100));
        ASSERT_NE(cycled, nullptr) << cycle;
        cycled->setBackgroundColor({0x20, 0x40, 0x60, 0xff});
        cycled->idle();
        // The tip is still up when the frame closes, so close has to clear it away as well.
        cycled->getPlatformFrame()->showTooltip(CRect(5, 5, 30, 20), "tip");
        pumpEditors(*host);
        cycled->close();
    }
    // The last user is gone, so no connection may be left; a single one kept per cycle would show
    // as 50 extra descriptors below.
    EXPECT_EQ(X11::Connection::current(), nullptr);
    EXPECT_TRUE(host->children(parent).empty());
    EXPECT_EQ(openDescriptors(), descriptors);
}

TEST_F(EmbeddedFrame, AParentDestroyedFirstGivesErrorsNotACrash)
{
    frame->addView(new NotingView(CRect(0, 0, 200, 100), "view", notes));
    host->destroyWindow(parent);
    // Before the news has arrived: requests on a window that is gone.
    frame->setDirty(true);
    // Drawing and the tooltip run before the pump on purpose: the frame still holds the window's
    // id, and the server answers the requests with errors.
    frame->idle();
    platform()->showTooltip(CRect(0, 0, 25, 15), "late");
    pumpEditors(*host);
    EXPECT_FALSE(platform()->hasWindow());
    // The errors must have been counted, which shows that the requests really went to a dead
    // window and that the process outlived them.
    EXPECT_GT(X11::Connection::current()->getErrorCount(), 0u);
    CPoint where;
    EXPECT_FALSE(platform()->getCurrentMousePosition(where));
    EXPECT_FALSE(platform()->showTooltip(CRect(0, 0, 25, 15), "later"));
    frame->setDirty(true);
    frame->idle();
    // An error about one window is not the end of the connection: it must still be usable.
    EXPECT_FALSE(X11::Connection::current()->hasFailed());
}

TEST_F(EmbeddedFrame, IsNotMadeWithoutAUsableParentOrServer)
{
    struct Case {
        const char* what;
        uintptr_t parent;
    };
    // X ids keep their top three bits clear, so 0x1ffffff0 is a possible id that names nothing,
    // while 1 << 40 doesn't fit in 32 bits at all and would become 0 if it were cut down.
    const Case cases[] = {
        {"no parent", 0},
        {"an id no window has", 0x1ffffff0},
        {"beyond the ids X has", uintptr_t(1) << 40},
        {"the parent's window destroyed", 0},
    };
    xcb_window_t gone = host->makeWindow(0, 0, 10, 10);
    host->destroyWindow(gone);
    for (const Case& c : cases) {
        // The destroyed window's id is known only at run time, so that row is recognised by its
        // text and the id put in here; changing the text in one place only would test 0 twice.
        const uintptr_t id = std::string(c.what) == "the parent's window destroyed" ? gone : c.parent;
        auto* refused = new CFrame(CRect(0, 0, 100, 100), nullptr);
        EXPECT_FALSE(refused->open(reinterpret_cast<void*>(id), PlatformType::kX11EmbedWindowID)) << c.what;
        EXPECT_EQ(refused->getPlatformFrame(), nullptr) << c.what;
        refused->close();
    }
    // Each refused frame must have given back its share of the connection, or the count would be
    // above 1.
    EXPECT_EQ(X11::Connection::current()->getUserCount(), 1) << "only the fixture's frame holds the connection";

    // The server's name is read when a connection is made, so the one in use has to go before a
    // changed DISPLAY can have an effect.
    frame->close();
    frame = nullptr;
    // Copied into a string, because setenv may invalidate the pointer that getenv returned.
    const std::string display = std::getenv("DISPLAY");
    setenv("DISPLAY", ":65000", 1);
    auto* noServer = new CFrame(CRect(0, 0, 100, 100), nullptr);
    EXPECT_FALSE(noServer->open(reinterpret_cast<void*>(uintptr_t(parent)), PlatformType::kX11EmbedWindowID));
    noServer->close();
    // Put back before any check that could leave the test early, since later tests in this process
    // need the real display.
    setenv("DISPLAY", display.c_str(), 1);
}

TEST_F(EmbeddedFrame, TheHostsIdleMovesTheTimersByTheWallClockWithinABound)
{
    // Adds one for each timer message and nothing for others, as the comparison yields 0 or 1.
    struct Counter : CBaseObject {
        CMessageResult notify(CBaseObject*, IdStringPtr message) override
        {
            fires += message == CVSTGUITimer::kMsgTimer;
            return kMessageNotified;
        }
        int fires = 0;
    } counter;
    auto* timer = new CVSTGUITimer(&counter, 20, true);
    PlatformRunLoop::idle();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    PlatformRunLoop::idle();
    // Sixty milliseconds hold up to three periods of 20, but one firing is enough, so a slow
    // machine does not fail the test.
    EXPECT_GE(counter.fires, 1);
    // A host that stalls: however long it was, one idle moves the clock by the bound at most.
    const int before = counter.fires;
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    PlatformRunLoop::idle();
    // Unbounded, 400 milliseconds would make about 20 firings. The bound allows its own length
    // divided by 20, plus one for a period already partly run when the stall began.
    EXPECT_LE(counter.fires - before, int(PlatformRunLoop::kMaxCatchUpMilliseconds / 20) + 1);
    EXPECT_GE(counter.fires - before, 1);
    timer->forget();
}

TEST_F(EmbeddedFrame, ABundleUnloadedWithAFrameOpenTakesItsWindowsAlong)
{
    // RTLD_LOCAL keeps the bundle's symbols from serving others in the process, so it works with
    // its own copy of the connection.
    void* bundle = dlopen(KLV_UNLOAD_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(bundle, nullptr) << dlerror();
    auto open = reinterpret_cast<bool (*)(uint32_t)>(dlsym(bundle, "klvTestOpenFrame"));
    ASSERT_NE(open, nullptr);
    const xcb_window_t otherParent = host->makeWindow(500, 100, 200, 100);
    ASSERT_TRUE(open(otherParent));
    host->sync();
    EXPECT_EQ(host->children(otherParent).size(), 1u);
    dlclose(bundle);
    // With RTLD_NOLOAD nothing is loaded; a handle comes back only if the bundle is still in
    // memory. Null therefore proves that dlclose really unloaded it.
    EXPECT_EQ(dlopen(KLV_UNLOAD_MODULE_PATH, RTLD_NOW | RTLD_NOLOAD), nullptr) << "the bundle is gone";
    // Its connection closed with it; the server takes a moment to notice.
    for (int wait = 0; wait < 100 && !host->children(otherParent).empty(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(host->children(otherParent).empty());
    // The bundle's connection was its own; ours goes on.
    frame->setDirty(true);
    frame->idle();
    pumpEditors(*host);
    EXPECT_FALSE(X11::Connection::current()->hasFailed());
}

class EmbeddedPanel : public X11Fixture, public ::testing::WithParamInterface<double> {};

TEST_P(EmbeddedPanel, ShowsWhatTheHeadlessFrameRenders)
{
    const double zoom = GetParam();
    const xcb_window_t window = host->makeWindow(0, 0, 900, 700);
    PanelPreview onScreen(false, 0.5, zoom, reinterpret_cast<void*>(uintptr_t(window)),
                          PlatformType::kX11EmbedWindowID);
    ASSERT_TRUE(onScreen.isOpen());
    // Built with the same arguments as the panel on screen, so any difference between the pictures
    // comes from the platform frame.
    PanelPreview inMemory(false, 0.5, zoom);
    onScreen.idle();
    inMemory.idle();
    pumpEditors(*host);

    auto* x11 = static_cast<X11PlatformFrame*>(onScreen.getFrame()->getPlatformFrame());
    const Screenshot shot = host->capture(x11->getWindow());
    auto* headless = static_cast<HeadlessPlatformFrame*>(inMemory.getFrame()->getPlatformFrame());
    // At zoom 2 the panel is 870 by 654, which still fits the 900 by 700 window made above.
    ASSERT_EQ(shot.width, int(435 * zoom));
    ASSERT_EQ(shot.height, int(327 * zoom));
    // Probes all over the panel; text may differ by a shade at its edges.
    int probes = 0;
    int differing = 0;
    double totalDifference = 0;
    // Every third pixel both ways: at zoom 1 that is 145 times 109, or 15805 probes, of which
    // fewer than 158 may differ.
    for (int y = 0; y < shot.height; y += 3) {
        for (int x = 0; x < shot.width; x += 3) {
            const CColor expected = headless->getPixel(x, y);
            const uint32_t seen = shot.at(x, y);
            const int dr = std::abs(int((seen >> 16) & 0xff) - expected.red);
            const int dg = std::abs(int((seen >> 8) & 0xff) - expected.green);
            const int db = std::abs(int(seen & 0xff) - expected.blue);
            ++probes;
            // The worst of the three channels decides, and a difference of exactly 48 still
            // passes.
            differing += std::max({dr, dg, db}) > 48;
            totalDifference += (dr + dg + db) / 3.0;
        }
    }
    // The two limits complement each other: this one catches parts that are plainly wrong, the
    // average below a slight shift of the whole picture that no single probe would show.
    EXPECT_LT(differing, probes / 100) << "probes differing by more than a shade, of " << probes;
    EXPECT_LT(totalDifference / probes, 2.0);
}

INSTANTIATE_TEST_SUITE_P(AtZoom, EmbeddedPanel, ::testing::Values(1.0, 2.0));
