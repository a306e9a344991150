// The host model's side of an editor: the GUI object made through its
// procedure, the window area sized from it, the container lent and taken
// back, the host's changes and timer delivered on the main thread, and the
// host's order at the end.
#include "AAXHostInstance.h"
#include "AAXRecordingCollection.h"
#include "AAX_IEffectParameters.h"
#include "AAX_IHeadlessView.h"
#include "ProbePlugIn.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Lines = std::vector<std::string>;

// Returns the lines and leaves the journal empty, so each comparison covers only what happened
// since the previous take.
Lines takeJournal() { return std::exchange(probeJournal(), {}); }

// Runs the describe function against a recording collection and makes an instance of the first
// effect it added. With no effect recorded, at(0) throws.
std::unique_ptr<AAXHostInstance> makeInstance(decltype(&GetEffectDescriptions) describe)
{
    const AAXRecordedDescription description = recordDescription(describe);
    std::string error;
    auto instance = AAXHostInstance::create(description.effects.at(0), 0, error);
    EXPECT_TRUE(instance) << error;
    return instance;
}

class HostGUI : public testing::Test {
protected:
    // The instance member is initialised before this body runs, so lines written while it was
    // being made are dropped too.
    HostGUI() { probeJournal().clear(); }
    ~HostGUI() override
    {
        // Reset before the clear, because destroying the instance writes lines that would
        // otherwise leak into the next test's journal.
        instance.reset();
        probeJournal().clear();
    }

    // Needs an editor that has been opened at least once, since gui() is null until then. The cast
    // throws if the object is of another class.
    ProbeGUI& probe() { return dynamic_cast<ProbeGUI&>(instance->gui()->object()); }
    const AAXEditorWindow& window() { return instance->gui()->window(); }
    void openAndForget()
    {
        ASSERT_EQ(instance->openEditor(), kAAXSuccess);
        takeJournal();
    }

    std::unique_ptr<AAXHostInstance> instance = makeInstance(describeProbe);
};

TEST_F(HostGUI, FirstOpenMakesTheObjectSizesTheWindowAndLendsAHeadlessContainer)
{
    EXPECT_EQ(instance->gui(), nullptr);
    ASSERT_EQ(instance->openEditor(), kAAXSuccess);
    // The order matters: the contents must exist before their size is asked for, and the window is
    // sized before the container is lent. Type 5 is the headless kind checked below.
    EXPECT_EQ(takeJournal(), (Lines{"gui made", "CreateViewContents", "GetViewSize", "CreateViewContainer type 5"}));

    EXPECT_TRUE(instance->gui()->isOpen());
    EXPECT_EQ(window().size.horz, 435.0f);
    EXPECT_EQ(window().size.vert, 346.0f);
    EXPECT_EQ(window().numOpens, 1);
    AAX_IViewContainer* container = probe().container();
    ASSERT_EQ(container, instance->gui()->viewContainer());
    EXPECT_EQ(container->GetType(), kAAXViewContainerHeadless);
    EXPECT_EQ(container->GetPtr(), &window());  // a token, never read
    EXPECT_EQ(probe().parameters(), &instance->parameters());
}

TEST_F(HostGUI, AWindowOfAnotherKindIsHandedOutAsItCame)
{
    // An arbitrary handle: it is compared and not dereferenced, so no X11 server is needed.
    void* x11Window = reinterpret_cast<void*>(uintptr_t{0x2a00007});
    ASSERT_EQ(instance->openEditor({kAAXViewContainerX11Window, x11Window}), kAAXSuccess);
    EXPECT_EQ(probe().container()->GetType(), kAAXViewContainerX11Window);
    EXPECT_EQ(probe().container()->GetPtr(), x11Window);
}

TEST_F(HostGUI, EveryChangeTheHostMakesReachesTheGUIAtItsNextWake)
{
    instance->userEdit(kGainId, 0.2);  // before the object exists: it reads values as they are
    openAndForget();

    // The editor's own gesture: the host echoes it on its main thread.
    AAX_IEffectParameters& parameters = *probe().parameters();
    // The three calls only put requests in the queue. The journal stays empty until idle()
    // processes them and then wakes the GUI.
    parameters.TouchParameter(kGainId);
    parameters.SetParameterNormalizedValue(kGainId, 0.7);
    parameters.ReleaseParameter(kGainId);
    EXPECT_EQ(takeJournal(), Lines{});
    instance->idle();
    EXPECT_EQ(takeJournal(), (Lines{"ParameterUpdated gain 0.70", "TimerWakeup open"}));

    // The user at the host's controls and automation; each parameter is
    // told once, with its value at the wake.
    instance->userEdit(kModeId, 1.0);
    // Gain changes twice but gives one line with the later value, 0.30. Mode comes first because
    // it changed first, and the unknown identifier leaves no line.
    instance->automate(kGainId, 0.4);
    instance->automate(kGainId, 0.3);
    instance->automate("nothing", 0.3);
    instance->wakeGUI();
    EXPECT_EQ(takeJournal(), (Lines{"ParameterUpdated mode 1.00", "ParameterUpdated gain 0.30", "TimerWakeup open"}));

    // A request that changes nothing is not echoed.
    parameters.SetParameterNormalizedValue(kGainId, 0.3);
    instance->idle();
    EXPECT_EQ(takeJournal(), Lines{"TimerWakeup open"});
}

// The values are still the defaults, so nothing differs after the restore. Both parameters are
// reported all the same, unlike a single request that changes nothing.
TEST_F(HostGUI, ARestoredChunkReportsEveryParameter)
{
    openAndForget();
    std::vector<AAXHostInstance::SavedChunk> saved;
    ASSERT_EQ(instance->saveChunks(saved), kAAXSuccess);
    ASSERT_EQ(instance->restoreChunks(saved), kAAXSuccess);
    instance->wakeGUI();
    EXPECT_EQ(takeJournal(), (Lines{"ParameterUpdated gain 0.50", "ParameterUpdated mode 0.00", "TimerWakeup open"}));
}

TEST_F(HostGUI, TheTimerRunsWhileTheObjectLivesShownOrNot)
{
    // With no GUI object there is nothing to wake, and this must pass without a line.
    instance->idle();  // no object yet
    openAndForget();
    instance->idle();
    instance->closeEditor();
    instance->idle();
    EXPECT_EQ(takeJournal(), (Lines{"TimerWakeup open", "DeleteViewContainer held", "TimerWakeup closed"}));
}

TEST_F(HostGUI, CloseTakesTheContainerBackAndAReopenUsesTheSameObject)
{
    openAndForget();
    instance->closeEditor();
    // "held" shows that the GUI could still reach its container during the call. It is gone once
    // closeEditor() has returned.
    EXPECT_EQ(takeJournal(), Lines{"DeleteViewContainer held"});
    EXPECT_FALSE(instance->gui()->isOpen());
    EXPECT_EQ(probe().container(), nullptr);
    // A second close does nothing, so callers need not track whether the editor is shown.
    instance->closeEditor();
    EXPECT_EQ(takeJournal(), Lines{});

    ASSERT_EQ(instance->openEditor(), kAAXSuccess);
    ASSERT_EQ(instance->openEditor(), kAAXSuccess);  // already shown
    // The object was kept, so its contents are not built again, but the size is asked for afresh.
    // The second of the two opens adds neither a line nor a count.
    EXPECT_EQ(takeJournal(), (Lines{"GetViewSize", "CreateViewContainer type 5"}));
    EXPECT_EQ(window().numOpens, 2);
}

TEST_F(HostGUI, MouseDownsOnParametersAreRecordedAndAnswered)
{
    openAndForget();
    AAX_IViewContainer& container = *probe().container();
    // The two modifier bits are joined into one mask, recorded below as 24.
    EXPECT_EQ(container.HandleParameterMouseDown(kGainId, kAAXModifierCommand | kAAXModifierSecondaryButton),
              kAAXSuccess);
    // An identifier the effect does not know is recorded but answered with an error. A null one
    // gets the same error and is not recorded.
    EXPECT_EQ(container.HandleParameterMouseDown("MasterBypassID", 0), kAAXErrorUnknownParameter);
    EXPECT_EQ(container.HandleParameterMouseDown(nullptr, kAAXModifierControl), kAAXErrorUnknownParameter);
    EXPECT_EQ(window().mouseDowns, (std::vector<AAXParameterMouseDown>{{kGainId, 24}, {"MasterBypassID", 0}}));
}

TEST_F(HostGUI, ViewSizeRequestsResizeTheWindowWhenTheSizeCanBeShown)
{
    // The cases run in order on one window. A refused size therefore lists as shown the size that
    // the last accepted case left behind.
    struct Case {
        AAX_Point size;
        AAX_Result result;
        AAX_Point shown;
    };
    const Case cases[] = {
        {{692.0f, 870.0f}, kAAXSuccess, {692.0f, 870.0f}},
        {{0.0f, 870.0f}, kAAXErrorInvalidViewSize, {692.0f, 870.0f}},
        {{346.0f, -435.0f}, kAAXErrorInvalidViewSize, {692.0f, 870.0f}},
        {{NAN, 435.0f}, kAAXErrorInvalidViewSize, {692.0f, 870.0f}},
        {{242.2f, 304.5f}, kAAXSuccess, {242.2f, 304.5f}},
    };
    openAndForget();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.vert << " x " << c.size.horz);
        EXPECT_EQ(probe().container()->SetViewSize(c.size), c.result);
        EXPECT_EQ(window().size.vert, c.shown.vert);
        EXPECT_EQ(window().size.horz, c.shown.horz);
    }
    // Refused requests are recorded as well, so the count matches all the cases.
    EXPECT_EQ(window().sizeRequests.size(), std::size(cases));
}

TEST_F(HostGUI, AtTheEndTheEditorClosesThenTheObjectGoesThenTheParameters)
{
    openAndForget();
    instance->userEdit(kGainId, 0.8);
    instance.reset();
    // The gain of 0.80 is read while the GUI object is being destroyed, which proves that the
    // parameters object outlives it. No update line appears because the GUI was not woken after
    // the edit.
    EXPECT_EQ(takeJournal(), (Lines{"DeleteViewContainer held", "gui destroyed gain 0.80", "parameters destroyed"}));
}

TEST_F(HostGUI, ADestroyedObjectIsClosedFirstAndTheNextOpenMakesANewOne)
{
    openAndForget();
    instance->destroyGUI();
    EXPECT_EQ(takeJournal(), (Lines{"DeleteViewContainer held", "gui destroyed gain 0.50"}));
    ASSERT_EQ(instance->openEditor(), kAAXSuccess);
    EXPECT_EQ(takeJournal(), (Lines{"gui made", "CreateViewContents", "GetViewSize", "CreateViewContainer type 5"}));
    // The count starts again at 1 because the window record goes with the destroyed object.
    EXPECT_EQ(window().numOpens, 1);
}

TEST_F(HostGUI, AnObjectReleasedWhileShownIsNotClosedFirst)
{
    openAndForget();
    instance->destroyGUI(AAXHostInstance::GUIEnd::WhileShown);
    // The missing DeleteViewContainer line is the point here: the object goes while its container
    // is still lent.
    EXPECT_EQ(takeJournal(), Lines{"gui destroyed gain 0.50"});
    EXPECT_EQ(instance->gui(), nullptr);
}

// An editor's view as a headless window area's host uses it.
class LentView final : public AAX_IHeadlessView {
public:
    // The tests compare only the address of the view, so fixed answers are enough.
    AAX_Point GetSize() override { return {346.0f, 435.0f}; }
    bool GetPixel(int32_t, int32_t, uint32_t*) override { return false; }
    bool WritePNG(const char*) override { return false; }
    void MouseDown(const AAX_Point&, uint32_t) override {}
    void MouseMoved(const AAX_Point&, uint32_t) override {}
    void MouseUp(const AAX_Point&, uint32_t) override {}
    void AdvanceTime(uint32_t) override {}
};

TEST_F(HostGUI, AHeadlessAreaHoldsTheViewItIsLentAndAWindowTakesNone)
{
    // Lives on the stack and ends before the fixture's instance does, so the host must have
    // dropped the pointer by the end of the test.
    LentView view;
    openAndForget();
    EXPECT_EQ(instance->gui()->headlessView(), nullptr);
    EXPECT_EQ(probe().container()->SetHeadlessView(&view), kAAXSuccess);
    EXPECT_EQ(instance->gui()->headlessView(), &view);
    EXPECT_EQ(probe().container()->SetHeadlessView(nullptr), kAAXSuccess);
    EXPECT_EQ(instance->gui()->headlessView(), nullptr);
    // A view left lent goes with its container.
    probe().container()->SetHeadlessView(&view);
    instance->closeEditor();
    EXPECT_EQ(instance->gui()->headlessView(), nullptr);

    ASSERT_EQ(instance->openEditor({kAAXViewContainerX11Window, reinterpret_cast<void*>(uintptr_t{0x2a00007})}),
              kAAXSuccess);
    // An X11 window shows its own contents, so its container refuses a headless view and stores
    // nothing.
    EXPECT_EQ(probe().container()->SetHeadlessView(&view), kAAXErrorMissingObject);
    EXPECT_EQ(instance->gui()->headlessView(), nullptr);
}

TEST_F(HostGUI, AFailedSizeRequestLeavesTheEditorClosed)
{
    openAndForget();
    instance->closeEditor();
    // Set after a first successful open, because the probe does not exist earlier. The reopen then
    // stops at the size request, before a container is lent or an open is counted.
    probe().viewSizeResult = kAAXErrorMissingObject;
    takeJournal();
    EXPECT_EQ(instance->openEditor(), kAAXErrorMissingObject);
    EXPECT_EQ(takeJournal(), Lines{"GetViewSize"});
    EXPECT_FALSE(instance->gui()->isOpen());
    EXPECT_EQ(window().numOpens, 1);
}

TEST(HostGUIProcedure, AnEffectWithoutAGUIObjectHasNoEditor)
{
    probeJournal().clear();
    // The first effect registers no GUI procedure and the second registers one that makes a
    // direct-data object. Both must fail in the same way, and the wrong object must be released
    // during the open, before its instance ends.
    for (auto describe : {describeProbeWithoutGUI, describeProbeWithAWrongGUI}) {
        auto instance = makeInstance(describe);
        EXPECT_EQ(instance->openEditor(), kAAXErrorMissingObject);
        EXPECT_EQ(instance->gui(), nullptr);
        instance->idle();
    }
    // The object that was not a GUI object went at once.
    EXPECT_EQ(takeJournal(), (Lines{"parameters destroyed", "direct data destroyed", "parameters destroyed"}));
}

}  // namespace
