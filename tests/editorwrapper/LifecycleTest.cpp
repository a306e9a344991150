/*
 * Checks that opening, closing, releasing and attaching through a host leave no frame, control or
 * running timer behind. The tests weigh the destroyed controls and the screen's detach tally
 * against the product editor's opens and closes. Frames that would vanish on closing are held by
 * an extra reference so that their final state can be read.
 */
#include "CKLVViewContainerWrapper.h"
#include "RecordingPlugFrame.h"
#include "WrapperFixture.h"

using Steinberg::ViewRect;
using VSTGUI::CFrame;

namespace {

// A frame that someone else holds on to, to see what the editor left in it.
CFrame* holdFrame(TestEditorView* view)
{
    CFrame* frame = view->getFrame();
    // Keeps the frame alive after the view drops its own reference; the caller must give this one
    // back with forget().
    frame->remember();
    return frame;
}

// A closed frame must have lost its platform frame, its pointer to the editor and all its child
// views, even if another holder keeps it alive.
void expectLetGo(CFrame* frame)
{
    EXPECT_EQ(frame->getPlatformFrame(), nullptr);
    EXPECT_EQ(frame->getEditor(), nullptr);
    EXPECT_EQ(frame->getNbViews(), 0u);
}

TEST_F(WrapperTest, FiftyOpenAndCloseCyclesLeaveNothingBehind)
{
    for (int cycle = 0; cycle < 50; ++cycle) {
        ASSERT_TRUE(openEditor());
        // Odd cycles change a control and cycles not divisible by three show the rear panel, so
        // any six cycles in a row cover all four combinations.
        if (cycle % 2)
            view->valueChanged(static_cast<VSTGUI::CControl*>(Veltrane::twinViewOf(product().knob)));
        if (cycle % 3)
            product().valueChanged(12, 1.0);  // the rear panel shown
        view->close();
    }
    // Every control went with its twin: those of the panels in the frame and
    // those of the rear panel that was never shown or shown and hidden.
    EXPECT_EQ(int(ProbeControl::destroyed.size()), 50 * TestProductEditor::kControlsPerOpen);
    EXPECT_EQ(gScreenTally.detached, 50);
    EXPECT_EQ(product().opens, 50);
    EXPECT_EQ(product().closes, 50);
    EXPECT_EQ(view->getFrame(), nullptr);
    EXPECT_EQ(view->getRootContainer(), nullptr);
}

TEST_F(WrapperTest, OpeningAnOpenEditorClosesItsFirstFrame)
{
    ASSERT_TRUE(openEditor());
    // Holding the first frame also keeps its address taken, so the second one cannot land there
    // and spoil the comparison of pointers.
    CFrame* first = holdFrame(view);
    ASSERT_TRUE(openEditor());
    EXPECT_NE(view->getFrame(), first);
    expectLetGo(first);
    EXPECT_EQ(product().closes, 1);
    EXPECT_EQ(product().opens, 2);
    // Just one set of controls is gone; those of the second frame are still in use.
    EXPECT_EQ(int(ProbeControl::destroyed.size()), TestProductEditor::kControlsPerOpen);
    first->forget();
}

TEST_F(WrapperTest, CloseLetsGoOfAFrameThatIsHeldElsewhere)
{
    ASSERT_TRUE(openEditor());
    CFrame* frame = holdFrame(view);
    view->close();
    expectLetGo(frame);
    EXPECT_EQ(gScreenTally.detached, 1);
    EXPECT_EQ(view->getFrame(), nullptr);
    EXPECT_EQ(view->getRootContainer(), nullptr);
    frame->forget();
}

TEST_F(WrapperTest, CloseHidesTheTipAndTheNextOpenRestsAfresh)
{
    ASSERT_TRUE(openEditor());
    arrive(kOnKnob);
    ASSERT_EQ(restingTicksUntilTip(), 16);
    view->close();
    // The tip was up when the editor closed, so closing itself has to take it down; no tick
    // follows to do it.
    EXPECT_EQ(gScreenTally.hides, 1);
    EXPECT_FALSE(view->isTooltipShown());
    EXPECT_EQ(view->getMouseButtons(), 0);

    ASSERT_TRUE(openEditor());
    arrive(kOnKnob);
    EXPECT_EQ(restingTicksUntilTip(), 16);
    EXPECT_EQ(gScreenTally.shows, 2);
}

TEST_F(WrapperTest, TheDestructorClosesAnOpenFrame)
{
    ASSERT_TRUE(openEditor());
    CFrame* frame = holdFrame(view);
    // Drops the last reference while the frame is open, so the destructor has to do the closing.
    view->release();
    ASSERT_TRUE(destroyed);
    expectLetGo(frame);
    EXPECT_EQ(int(ProbeControl::destroyed.size()), TestProductEditor::kControlsPerOpen);
    frame->forget();
}

TEST_F(WrapperTest, AnOpenThatGetsNoPlatformFrameFailsAndLeavesNothing)
{
    // This platform type yields no platform frame here. The open must fail before the product
    // editor is opened.
    EXPECT_FALSE(view->open(&parent, VSTGUI::PlatformType::kNSView));
    EXPECT_EQ(view->getFrame(), nullptr);
    EXPECT_EQ(view->getRootContainer(), nullptr);
    EXPECT_EQ(product().opens, 0);

    // Over an open editor: the first frame is closed all the same.
    ASSERT_TRUE(openEditor());
    // The old frame is closed before the new one is tried, so a failure leaves the view closed and
    // does not bring the former frame back.
    EXPECT_FALSE(view->open(&parent, VSTGUI::PlatformType::kNSView));
    EXPECT_EQ(view->getFrame(), nullptr);
    EXPECT_EQ(product().closes, 1);
    EXPECT_EQ(gScreenTally.detached, 1);
}

TEST(WrapperWithoutProductEditor, OpenFailsAndTheViewIsTheStripAlone)
{
    // The flag is static and matters while the view is constructed; it is cleared at once so that
    // later views get their product editor.
    TestProductEditor::refuse = true;
    auto* view = new TestEditorView;
    TestProductEditor::refuse = false;
    int parent = 0;
    EXPECT_FALSE(view->open(&parent, VSTGUI::PlatformType::kHeadless));
    EXPECT_EQ(view->getFrame(), nullptr);
    ViewRect size;
    view->getSize(&size);
    // Without a product editor there is no width, and the height is the strip's 19.
    EXPECT_EQ(size, ViewRect(0, 0, 0, 19));
    view->release();
}

TEST_F(WrapperTest, AViewReleasedWhileItsTimerRunsHearsNoMoreTicks)
{
    ASSERT_TRUE(openEditor());
    view->release();
    ASSERT_TRUE(destroyed);
    // The idle count is static, so it can still be read after the view and its product editor are
    // gone.
    const int idles = TestProductEditor::idles;
    tick(5);
    EXPECT_EQ(TestProductEditor::idles, idles);
}

TEST_F(WrapperTest, AHostAttachesAndRemovesTheView)
{
    RecordingPlugFrame host;
    // The host's frame is set before attaching, because attached() asks it for the window size.
    view->setFrame(&host);
    ASSERT_EQ(view->attached(&parent, Steinberg::kPlatformTypeHeadless), Steinberg::kResultOk);
    EXPECT_NE(view->getFrame(), nullptr);
    EXPECT_EQ(host.requests, std::vector<ViewRect>{ViewRect(0, 0, 435, 346)});
    EXPECT_EQ(product().opens, 1);

    EXPECT_EQ(view->removed(), Steinberg::kResultOk);
    EXPECT_EQ(view->getFrame(), nullptr);
    EXPECT_FALSE(view->getTimer()->isRunning());
    EXPECT_EQ(product().closes, 1);
    // The host is a local that ends before the fixture's view does, so the view must forget it
    // here.
    view->setFrame(nullptr);
}

TEST_F(WrapperTest, AHostThatClosesTheViewWhileFittingItsWindowLeavesNothingToTouch)
{
    RecordingPlugFrame host;
    // The host closes the view from inside its answer to the size request. attached() must hold a
    // reference across that call: the view is still alive in afterClosing and gone once attached()
    // has returned.
    host.closesTheView = true;
    host.afterClosing = [&] { EXPECT_FALSE(destroyed) << "the view is held while the host answers"; };
    view->setFrame(&host);
    EXPECT_EQ(view->attached(&parent, Steinberg::kPlatformTypeHeadless), Steinberg::kResultOk);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(gScreenTally.detached, 1);
}

}  // namespace
