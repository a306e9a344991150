/*
 * Runs a VSTGUIEditor between a recorded host and a headless platform frame, so no window system
 * is needed. The tests follow a host's order: setFrame, attached, then keys, wheel and timer
 * ticks, and at the end removed or the last release. FrameEditor supplies the frame and reports
 * its own deletion through a bool of the test. Time moves only when a test advances
 * VSTGUI::TimerClock.
 */
#include "HeadlessPlatformFrame.h"
#include "RecordingPlugFrame.h"
#include "TimerClock.h"
#include "VSTGUIEditor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Steinberg;
using VSTGUI::CRect;
using VSTGUI::PlatformType;

namespace {

// The smallest editor: a headless frame of 300 x 200 with nothing in it.
class FrameEditor : public Vst::VSTGUIEditor {
public:
    explicit FrameEditor(bool& deleted, void* controller = nullptr) : VSTGUIEditor(controller), deleted(deleted) {}
    ~FrameEditor() override
    {
        // Closed here because the base destructor can no longer reach this override. The qualified
        // name shows which close runs, as virtual calls in a destructor go no further than this
        // class.
        FrameEditor::close();
        deleted = true;
    }

    bool open(void* parent, const PlatformType& type) override
    {
        auto* made = new VSTGUI::CFrame(CRect(0, 0, 300, 200), this);
        // A frame that does not open is closed at once and never stored, so frame stays null and a
        // later close finds nothing to do.
        if (!made->open(parent, type)) {
            made->close();
            return false;
        }
        frame = made;
        ++opens;
        return true;
    }
    void close() override
    {
        // The member is cleared before the frame closes, so a call that comes back during closing
        // finds null. It also makes a second close harmless, such as the destructor's after
        // removed.
        if (frame) {
            VSTGUI::CFrame* closing = frame;
            frame = nullptr;
            closing->close();
        }
    }

    // Needs an open frame and a headless platform frame behind it, as the static_cast checks
    // neither.
    VSTGUI::HeadlessPlatformFrame& screen() const
    {
        return *static_cast<VSTGUI::HeadlessPlatformFrame*>(frame->getPlatformFrame());
    }

    int opens = 0;

private:
    bool& deleted;
};

// A view that takes keys and the wheel and writes them down.
class KeyView : public VSTGUI::CView {
public:
    KeyView(const CRect& size, std::vector<std::string>& notes) : CView(size), notes(notes) {}
    int32_t onKeyDown(VSTGUI::VstKeyCode& key) override
    {
        notes.push_back("down " + std::to_string(key.character) + " " + std::to_string(key.virt) + " " +
                        std::to_string(key.modifier));
        // The letter x plays the key the view does not want. It is noted all the same, so a test
        // can tell a refused key from one that never arrived.
        return key.character == 'x' ? -1 : 1;
    }
    int32_t onKeyUp(VSTGUI::VstKeyCode& key) override
    {
        notes.push_back("up " + std::to_string(key.character));
        return 1;
    }
    bool onWheel(const VSTGUI::CPoint& where, const float& distance, const VSTGUI::CButtonState&) override
    {
        // The position is cut to whole numbers, while the distance keeps six decimals: 1.5 at 40,
        // 50 reads "wheel 40,50 1.500000".
        notes.push_back("wheel " + std::to_string(int(where.x)) + "," + std::to_string(int(where.y)) + " " +
                        std::to_string(distance));
        return true;
    }

private:
    std::vector<std::string>& notes;
};

// Writes the edit gestures down and does not call the base class, so no component handler is
// needed.
class Controller : public Vst::EditController {
public:
    tresult beginEdit(Vst::ParamID tag) override
    {
        edits.push_back("begin " + std::to_string(tag));
        return kResultTrue;
    }
    tresult endEdit(Vst::ParamID tag) override
    {
        edits.push_back("end " + std::to_string(tag));
        return kResultTrue;
    }
    std::vector<std::string> edits;
};

class ToolkitEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        editor = new FrameEditor(deleted);
        editor->setFrame(&host);
    }
    void TearDown() override
    {
        // Some tests end with the view already deleted. The bool belongs to the fixture and can be
        // read then, whereas another release would touch a dead object.
        if (!deleted)
            editor->release();
    }

    bool deleted = false;
    FrameEditor* editor = nullptr;
    RecordingPlugFrame host;
    int parent = 0;  // stands for the host's window
};

TEST_F(ToolkitEditor, TheTimerRunsFromConstructionAt100Milliseconds)
{
    // Nothing is attached yet, so the running timer comes from the constructor alone.
    ASSERT_NE(editor->getTimer(), nullptr);
    EXPECT_TRUE(editor->getTimer()->isRunning());
    EXPECT_EQ(editor->getTimer()->getFireTime(), 100u);
}

TEST_F(ToolkitEditor, AttachOpensTheFrameAndAsksTheHostToFitItsWindow)
{
    ASSERT_EQ(editor->attached(&parent, kPlatformTypeHeadless), kResultOk);
    EXPECT_NE(editor->getFrame(), nullptr);
    EXPECT_TRUE(editor->isAttached());
    EXPECT_TRUE(editor->getTimer()->isRunning());
    ViewRect size;
    ASSERT_EQ(editor->getSize(&size), kResultOk);
    EXPECT_EQ(size, ViewRect(0, 0, 300, 200));
    // One request only, with the size of the frame that was just opened.
    EXPECT_EQ(host.requests, std::vector<ViewRect>{ViewRect(0, 0, 300, 200)});

    EXPECT_EQ(editor->removed(), kResultOk);
    EXPECT_EQ(editor->getFrame(), nullptr);
    EXPECT_FALSE(editor->isAttached());
    EXPECT_FALSE(editor->getTimer()->isRunning());
}

TEST_F(ToolkitEditor, OnlyTheParentsOfThisMachineAreTaken)
{
    struct Case {
        FIDString type;
        tresult supported;
    };
    // The text "headless" is refused although kPlatformTypeHeadless is taken, and a null type gets
    // an answer like any other.
    const Case cases[] = {
        {kPlatformTypeHeadless, kResultTrue}, {kPlatformTypeX11EmbedWindowID, kResultTrue},
        {kPlatformTypeNSView, kResultFalse},  {kPlatformTypeHWND, kResultFalse},
        {"headless", kResultFalse},           {nullptr, kResultFalse},
    };
    for (const Case& c : cases)
        EXPECT_EQ(editor->isPlatformTypeSupported(c.type), c.supported) << (c.type ? c.type : "null");
    EXPECT_EQ(editor->attached(&parent, kPlatformTypeNSView), kResultFalse);
    // opens is raised only after a successful open, so 0 means that no frame was made.
    EXPECT_EQ(editor->opens, 0);
    EXPECT_FALSE(editor->isAttached());
}

TEST_F(ToolkitEditor, AnOpenThatMakesNoFrameIsAFailedAttach)
{
    // A factory that returns null makes the frame's open fail. It is shared by all frames, so it
    // is taken away again before the checks and cannot reach a later test.
    VSTGUI::IPlatformFrame::setFactory([](auto*, const CRect&, void*, PlatformType) -> VSTGUI::IPlatformFrame* {
        return nullptr;
    });
    const tresult result = editor->attached(&parent, kPlatformTypeHeadless);
    VSTGUI::IPlatformFrame::setFactory(nullptr);
    EXPECT_EQ(result, kResultFalse);
    EXPECT_EQ(editor->getFrame(), nullptr);
    EXPECT_FALSE(editor->isAttached());
    EXPECT_FALSE(editor->getTimer()->isRunning());
    EXPECT_TRUE(host.requests.empty());
}

TEST_F(ToolkitEditor, AHostThatClosesTheViewWhileFittingItsWindowLeavesNothingToTouch)
{
    // With this set the editor is already deleted when attached returns. From then on the test
    // reads only the bool, and TearDown skips its release.
    host.closesTheView = true;
    EXPECT_EQ(editor->attached(&parent, kPlatformTypeHeadless), kResultOk);
    EXPECT_TRUE(deleted);
}

TEST_F(ToolkitEditor, AViewReleasedWhileItsTimerRunsHearsNoMoreTicks)
{
    ASSERT_EQ(editor->attached(&parent, kPlatformTypeHeadless), kResultOk);
    // Released without a call to removed, so the destructor has to close the frame. The 300
    // milliseconds that follow would hold three ticks, and each would reach a deleted editor if
    // the timer still ran.
    editor->release();
    ASSERT_TRUE(deleted);
    VSTGUI::TimerClock::advance(300);
}

TEST_F(ToolkitEditor, KeysReachTheFocusViewAndTheWheelTheViewUnderThePointer)
{
    EXPECT_EQ(editor->onKeyDown(u'a', 0, 0), kResultFalse);  // no frame yet
    ASSERT_EQ(editor->attached(&parent, kPlatformTypeHeadless), kResultOk);
    std::vector<std::string> notes;
    auto* view = new KeyView(CRect(0, 0, 300, 200), notes);
    editor->getFrame()->addView(view);
    editor->getFrame()->setFocusView(view);

    EXPECT_EQ(editor->onKeyDown(u'a', 0, 1), kResultTrue);
    EXPECT_EQ(editor->onKeyDown(0, VSTGUI::VKEY_RETURN, 8), kResultTrue);
    EXPECT_EQ(editor->onKeyDown(u'x', 0, 0), kResultFalse);  // not taken
    EXPECT_EQ(editor->onKeyUp(u'a', 0, 0), kResultTrue);
    // onWheel carries a distance but no position, so the place is taken from the platform frame's
    // current mouse.
    editor->screen().setCurrentMouse({40, 50}, 0);
    EXPECT_EQ(editor->onWheel(1.5f), kResultTrue);
    EXPECT_EQ(notes, (std::vector<std::string>{"down 97 0 1", "down 0 4 8", "down 120 0 0", "up 97",
                                               "wheel 40,50 1.500000"}));
}

TEST_F(ToolkitEditor, TimerTicksRedrawWhatTheFrameHasMarked)
{
    ASSERT_EQ(editor->attached(&parent, kPlatformTypeHeadless), kResultOk);
    // Compared against a count taken here, because attaching may already have drawn.
    const int32_t before = editor->screen().getRedrawCount();
    VSTGUI::TimerClock::advance(100);
    EXPECT_EQ(editor->screen().getRedrawCount(), before + 1);  // the new frame is marked
    VSTGUI::TimerClock::advance(100);
    // Nothing was marked since the last redraw, so this tick leaves the count alone.
    EXPECT_EQ(editor->screen().getRedrawCount(), before + 1);

    // Equal text at another address: the message is recognised by its pointer, so the copy stays
    // unknown while the constant itself is handled.
    const std::string sameText = VSTGUI::CVSTGUITimer::kMsgTimer;
    EXPECT_EQ(editor->notify(nullptr, sameText.c_str()), VSTGUI::kMessageUnknown);
    EXPECT_EQ(editor->notify(nullptr, VSTGUI::CVSTGUITimer::kMsgTimer), VSTGUI::kMessageNotified);
}

TEST(ToolkitEditorController, EditGesturesReachTheCountedController)
{
    auto* controller = new Controller;
    bool deleted = false;
    auto* editor = new FrameEditor(deleted, controller);
    // One reference from the creation and one from the editor, which gives its own back when it
    // goes.
    EXPECT_EQ(controller->getRefCount(), 2);
    editor->beginEdit(3);
    editor->endEdit(3);
    EXPECT_EQ(controller->edits, (std::vector<std::string>{"begin 3", "end 3"}));
    editor->release();
    EXPECT_EQ(controller->getRefCount(), 1);
    controller->release();
}

}  // namespace
