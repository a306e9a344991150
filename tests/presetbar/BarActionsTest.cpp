// What the bar's controls do to the bank and send to the parameter side:
// previous and next, the preset menu, COMPARE, the memory slots, the hints,
// the factory reset, and the panels that replace one another.
#include "BarFixture.h"

#include "CKLVViewContainerWrapper.h"
#include "EngineFixture.h"
#include "KLVGlobalOptions.h"
#include "KLVOptionMenu.h"
#include "KLVParameterTable.h"
#include "KLVPresetBarEditor.h"
#include "KLVViewContainer.h"
#include "PresetBarControls.h"

#include <cstring>

namespace {

using PresetBarActions = PresetBarTest;

// Compares the two value arrays byte for byte, so it demands exact floats rather than near ones.
// The presets' names are left out, and tests that care about a name check it separately.
bool sameValues(const KLVPreset& a, const KLVPreset& b)
{
    return std::memcmp(a.values, b.values, sizeof a.values) == 0;
}

// Each press must recall the preset it lands on, even when it could not move. The bank's indices
// run from 0 to 16, so "previous" at 0 and "next" at 16 stay put but still send the whole preset.
TEST_F(PresetBarActions, PreviousAndNextStopAtTheEndsAndStillRecall)
{
    ASSERT_TRUE(openEditor());
    struct NudgeCase {
        int64_t from;
        double value;
        int64_t to;
    };
    // The value decides the direction: 0.2 from preset 1 steps back to 0 just as 0.0 would, and
    // 1.0 from 15 steps on to 16. The last row leaves preset 15 current, which the checks after
    // the loop rely on.
    const NudgeCase cases[] = {{0, 0.0, 0}, {0, 1.0, 1}, {1, 0.2, 0}, {15, 1.0, 16}, {16, 1.0, 16}, {16, 0.0, 15}};
    for (const NudgeCase& c : cases) {
        manager->currentPreset = c.from;
        // Empties the record, so that the comparison below sees only what this one press sends.
        takeSent();
        report(kTagPresetNudge, c.value);
        EXPECT_EQ(manager->currentPreset, c.to) << c.from << " " << c.value;
        EXPECT_EQ(takeSent(), recallOf(manager->storedBank[std::size_t(c.to)])) << c.from << " " << c.value;
        // The compare copy is checked as a whole preset, name included, because a recall has to
        // refill it with the stored version of the preset it lands on.
        EXPECT_EQ(std::memcmp(&manager->compareBuffer, &manager->storedBank[std::size_t(c.to)], sizeof(KLVPreset)), 0);
    }
    char number[8];
    std::snprintf(number, sizeof number, "%s", bar().nameControl->numberText);
    EXPECT_STREQ(number, "15: ");

    // The middle value is no arrow at all.
    report(kTagPresetNudge, 0.5);
    EXPECT_EQ(manager->currentPreset, 15);
    EXPECT_TRUE(takeSent().empty());
}

// Leaving an edited preset and coming back must not reload the stored version. Preset 5 is edited,
// the bar steps to 6 and back to 5, and the 0.7 and the edit mark are both still there.
TEST_F(PresetBarActions, AnEditedPresetKeepsItsEditsWhenItIsChosenAgain)
{
    ASSERT_TRUE(openEditor());
    menus.answers = {5};
    report(kTagPresetName, 0.0);
    EXPECT_EQ(manager->currentPreset, 5);
    // Writes to the manager directly, as a host change would, without going through the bar's
    // controls.
    manager->storeParameter(kParamDecay, 0.7);
    report(kTagPresetNudge, 1.0);
    report(kTagPresetNudge, 0.0);
    EXPECT_EQ(manager->currentPreset, 5);
    EXPECT_EQ(current().values[kParamDecay], 0.7f);
    EXPECT_EQ(manager->editedFlags[5], 1);
    EXPECT_STREQ(bar().nameControl->nameText, "Detuned  [EDIT]");
    EXPECT_TRUE(bar().nameControl->edited);
}

TEST_F(PresetBarActions, ThePresetMenuLeavesTheBarWhateverTheUserDoes)
{
    ASSERT_TRUE(openEditor());
    // A choice, then a dismissal, which sends nothing.
    menus.answers = {7};
    // The scripted answer is used up inside this call, so the choice has already taken effect when
    // it returns.
    report(kTagPresetName, 0.0);
    EXPECT_EQ(manager->currentPreset, 7);
    // These are the tags of the bar's resting content in view order. The preset menu's own tag is
    // not among them, so a menu left behind would show up as an extra entry.
    EXPECT_EQ(tagsIn(bar().barContainer), (std::vector<int32_t>{48, 49, 41, 18, 20, 50, 51}));
    takeSent();
    // The answer queue is empty by now, so the runner reports a dismissal.
    report(kTagPresetName, 0.0);
    EXPECT_EQ(menus.requests.size(), 2u);
    EXPECT_EQ(manager->currentPreset, 7);
    EXPECT_TRUE(takeSent().empty());
    EXPECT_EQ(tagsIn(bar().barContainer), (std::vector<int32_t>{48, 49, 41, 18, 20, 50, 51}));
}

// A menu whose chosen index the test sets.
class StrayMenu : public KLVOptionMenu {
public:
    using KLVOptionMenu::KLVOptionMenu;
    int getCurrent() override { return index; }
    int index = 0;
};

TEST_F(PresetBarActions, AMenuIndexOutsideTheBankSelectsNothing)
{
    ASSERT_TRUE(openEditor());
    auto* stray = new StrayMenu({154, 16, 300, 17}, kTagPresetMenu);
    // Kept so that the bar gets its own menu back at the end, before the fixture tears the editor
    // down.
    KLVOptionMenu* presetMenu = bar().presetMenu;
    bar().presetMenu = stray;
    manager->currentPreset = 4;
    for (int index : {-1, 17, 1000}) {
        // Added anew in each round, because handling the choice takes the menu out of the bar, as
        // the tag list below confirms.
        bar().barContainer->addView(stray);
        stray->index = index;
        takeSent();
        report(kTagPresetMenu, 0.0);
        EXPECT_EQ(manager->currentPreset, 4) << index;
        EXPECT_EQ(takeSent(), recallOf(manager->storedBank[4])) << index;
        EXPECT_EQ(tagsIn(bar().barContainer), (std::vector<int32_t>{48, 49, 41, 18, 20, 50, 51})) << index;
    }
    bar().presetMenu = presetMenu;
}

// COMPARE works as a swap: each click exchanges the stored and the edited version, and the edit
// mark follows the one now showing. Nothing may be lost on the way, so the edit has to return
// intact.
TEST_F(PresetBarActions, CompareSwitchesAnEditedPresetBetweenStoredAndEdited)
{
    ASSERT_TRUE(openEditor());
    menus.answers = {5};
    report(kTagPresetName, 0.0);
    manager->storeParameter(kParamDecay, 0.7);
    // The manager was changed behind the bar's back, so the bar has to be told before its name
    // field can show the edit mark.
    bar().parameterChanged(kParamDecay, 0.7);
    EXPECT_STREQ(bar().nameControl->nameText, "Detuned  [EDIT]");

    struct Click {
        float decay;
        bool edited;
    };
    // Preset 5 stores a decay of 0.6 and the edit is 0.7. Four clicks give 0.6, 0.7, 0.6, 0.7, two
    // full rounds, so a swap that only worked the first time would fail.
    for (const Click& click : {Click{0.6f, false}, Click{0.7f, true}, Click{0.6f, false}, Click{0.7f, true}}) {
        takeSent();
        report(kTagCompare, 0.0);
        EXPECT_EQ(current().values[kParamDecay], click.decay);
        EXPECT_EQ(manager->editedFlags[5], click.edited ? 1 : 0);
        EXPECT_EQ(bar().nameControl->edited, click.edited);
        EXPECT_STREQ(bar().nameControl->nameText, click.edited ? "Detuned  [EDIT]" : "Detuned");
        EXPECT_EQ(takeSent(), recallOf(current()));
    }
}

TEST_F(PresetBarActions, CompareOnAnUneditedPresetOnlySendsItAgain)
{
    ASSERT_TRUE(openEditor());
    // A copy, because current() returns a reference into the bank that the click could change.
    const KLVPreset before = current();
    report(kTagCompare, 0.0);
    EXPECT_EQ(takeSent(), recallOf(before));
    EXPECT_TRUE(sameValues(current(), before));
    EXPECT_EQ(manager->editedFlags[0], 0);
    EXPECT_FALSE(bar().nameControl->edited);
}

// Output is shared by all presets, while the compare copy was taken before the host moved it.
// Swapping that copy back in must restore the decay of 0.9 but keep the new Output of 0.8.
TEST_F(PresetBarActions, CompareNeverBringsBackAnOldSharedParameter)
{
    ASSERT_TRUE(openEditor());
    manager->storeParameter(kParamDecay, 0.9);
    report(kTagCompare, 0.0);  // the stored version; the edit waits in the compare copy
    // The host moves Output meanwhile, which every preset shares.
    manager->storeParameter(kParamOutput, 0.8);
    report(kTagCompare, 0.0);  // the edit again
    EXPECT_EQ(current().values[kParamDecay], 0.9f);
    EXPECT_EQ(current().values[kParamOutput], 0.8f);
    // The bank can be read directly here, because current() has just taken the bank lock and so
    // folded in what was waiting.
    for (const KLVPreset& preset : manager->workingBank)
        EXPECT_EQ(preset.values[kParamOutput], 0.8f);
}

// A slot filled through one editor is recalled through another that has its own manager, so the
// slots cannot belong to a manager. The values, the name and an edit mark must all arrive in the
// second bank's preset 0.
TEST_F(PresetBarActions, MemorySlotsReachAnotherInstance)
{
    ASSERT_TRUE(openEditor());
    menus.answers = {4};
    report(kTagPresetName, 0.0);
    manager->storeParameter(kParamDecay, 0.33);
    report(kTagStoreMemoA, 0.5);
    const KLVPreset stored = current();

    KLVPresetManager otherManager(nullptr);
    auto* other = new TestBarEditor;
    other->setPresetManager(&otherManager);
    // This editor is never opened, so the bar is called directly rather than through a control on
    // screen.
    other->bar().valueChanged(kTagRecallMemoA, 0.5);
    {
        // Taking the lock folds in the waiting recall. The block ends before the next valueChanged
        // call, so the test does not hold the lock while the bar works.
        std::lock_guard lock(otherManager.bankLock());
        EXPECT_TRUE(sameValues(otherManager.workingBank[0], stored));
        EXPECT_STREQ(otherManager.workingBank[0].name, "Almost reverb");
        EXPECT_EQ(otherManager.editedFlags[0], 1);
    }
    ASSERT_FALSE(other->sent.empty());
    EXPECT_EQ(other->sent.front().first, kParamIdBeginGroup);

    // Slot B holds nothing yet: the recall changes nothing and still sends
    // the preset again.
    const KLVPreset before = otherManager.workingBank[0];
    other->sent.clear();
    other->bar().valueChanged(kTagRecallMemoB, 0.5);
    {
        std::lock_guard lock(otherManager.bankLock());
        EXPECT_EQ(std::memcmp(&otherManager.workingBank[0], &before, sizeof before), 0);
    }
    // Ten messages are the begin and end markers around the eight parameters.
    EXPECT_EQ(other->sent.size(), 10u);
    // Released before otherManager goes out of scope, since the editor was given a pointer to it.
    other->release();
}

// The values 0.4 and 0.6 lie on either side of the switch's midpoint, so the first turns the hints
// off and the second on. The global option and this editor's own state are checked separately,
// because they can differ until the next tick.
TEST_F(PresetBarActions, TheHintsSwitchSetsTheOptionAndTheEditorsHints)
{
    ASSERT_TRUE(openEditor());
    report(kTagHints, 0.4);
    EXPECT_EQ(gOptionHints, 0);
    EXPECT_EQ(view->hints(), 0);
    report(kTagHints, 0.6);
    EXPECT_EQ(gOptionHints, 1);
    EXPECT_EQ(view->hints(), 1);

    // The message switches the editor and the switch, not the option.
    bar().parameterChanged(kParamIdHints, 0.3);
    EXPECT_EQ(view->hints(), 0);
    EXPECT_EQ(bar().hintControl->value, 0.3);
    EXPECT_EQ(gOptionHints, 1);
    // An option that differs from the editor's hints (another editor's
    // change) reaches this one at its next tick.
    tick();
    EXPECT_EQ(view->hints(), 1);
    EXPECT_EQ(bar().hintControl->value, 1.0);
}

TEST_F(PresetBarActions, FactoryResetKeepsTheCurrentPresetAndComparesWithIt)
{
    ASSERT_TRUE(openEditor());
    // Set directly, without a recall, so the compare copy can only match preset 5 afterwards if
    // the reset itself refilled it.
    manager->currentPreset = 5;
    manager->renameCurrentPreset("Mine");
    manager->storeParameter(kParamDecay, 0.1);
    takeSent();
    report(kTagFactoryReset, 1.0);
    EXPECT_EQ(manager->currentPreset, 5);
    EXPECT_STREQ(current().name, "Detuned");
    EXPECT_EQ(std::memcmp(&manager->compareBuffer, &manager->storedBank[5], sizeof(KLVPreset)), 0);
    EXPECT_EQ(takeSent(), recallOf(manager->storedBank[5]));
    EXPECT_STREQ(bar().nameControl->nameText, "Detuned");

    // COMPARE right after the reset has nothing to bring back.
    report(kTagCompare, 0.0);
    EXPECT_STREQ(current().name, "Detuned");
    EXPECT_EQ(current().values[kParamDecay], 0.6f);
}

TEST_F(PresetBarActions, PanelsReplaceOneAnotherAndASecondClickFades)
{
    ASSERT_TRUE(openEditor());
    report(kTagManageButton, 1.0);
    EXPECT_TRUE(inFrame(bar().managePanel));
    EXPECT_EQ(bar().manageButton->value, 1.0);
    EXPECT_TRUE(bar().panelActive);
    EXPECT_EQ(bar().holdCountdown, KLVPresetBarEditor::kHoldTicks);

    // The second click only starts the fade. The panel stays in the frame until the clock has run
    // the steps, and this test never ticks.
    report(kTagManageButton, 0.0);
    EXPECT_TRUE(inFrame(bar().managePanel));
    EXPECT_EQ(bar().fadeStepsLeft, KLVPresetBarEditor::kFadeTicks);

    // Opening another panel does not wait for the running fade: the old panel leaves at once, its
    // button goes dark and the remaining steps are cleared.
    report(kTagMemoButton, 1.0);
    EXPECT_FALSE(inFrame(bar().managePanel));
    EXPECT_TRUE(inFrame(bar().memoPanel));
    EXPECT_EQ(bar().manageButton->value, 0.0);
    EXPECT_EQ(bar().memoButton->value, 1.0);
    EXPECT_EQ(bar().fadeStepsLeft, 0);

    for (int tag : {kTagZoomButton, kTagHelpButton}) {
        report(tag, 1.0);
        // Adding up the four checks proves that exactly one panel is in the frame, whichever it
        // is.
        EXPECT_EQ(int(inFrame(bar().zoomPanel)) + int(inFrame(bar().managePanel)) + int(inFrame(bar().memoPanel)) +
                      int(inFrame(bar().helpPanel)),
                  1);
    }
    EXPECT_TRUE(inFrame(bar().helpPanel));
    // The frame holds the root container, the bar and one panel, in that order.
    ASSERT_EQ(view->getFrameObject()->getNbViews(), 3u);
    EXPECT_EQ(view->getFrameObject()->getView(2), toolkitContainer(bar().helpPanel));
}

TEST_F(PresetBarActions, APanelTakesThePressesOnItsAreaFromTheViewsBeneath)
{
    ASSERT_TRUE(openEditor());
    // A control of the product editor right below the bar.
    KLVViewContainer* strip = static_cast<KLVMasterGraphicalEngine*>(view)->createViewContainer({0, 0, 435, 40});
    static_cast<KLVMasterGraphicalEngine*>(view)->addView(strip);
    auto* probe = new ProbeControl({0, 0, 435, 40}, 3);
    strip->addView(probe);
    const VSTGUI::CPoint besideTheButtons(400, 30);

    // The first press shows that the probe is reachable at this point. Without that, the empty
    // event list further down would prove nothing.
    screen().mouseDown(besideTheButtons, VSTGUI::kLButton);
    screen().mouseUp(besideTheButtons, 0);
    EXPECT_EQ(probe->events, (std::vector<std::string>{"down", "up"}));

    probe->events.clear();
    report(kTagManageButton, 1.0);
    screen().mouseDown(besideTheButtons, VSTGUI::kLButton);
    screen().mouseUp(besideTheButtons, 0);
    screen().wheel(besideTheButtons, 1.0f);
    EXPECT_TRUE(probe->events.empty());
}

TEST_F(PresetBarActions, TheProductEditorsTagsMakeAShownPanelFade)
{
    ASSERT_TRUE(openEditor());
    // Tag 2 belongs to the product editor. Without a panel on show its change must leave no
    // request behind, or a panel opened later could fade at once.
    report(2, 0.4);
    EXPECT_FALSE(bar().fadeRequest);
    report(kTagHelpButton, 1.0);
    report(2, 0.4);
    EXPECT_TRUE(bar().fadeRequest);
}

// With no manager there are no values to send, so a recall shrinks to its begin and end markers.
// The name field and the menu fall back to fixed texts.
TEST_F(PresetBarActions, WithoutAPresetManagerTheBarStillRecallsTheGroup)
{
    view->setPresetManager(nullptr);
    ASSERT_TRUE(openEditor());
    EXPECT_STREQ(bar().nameControl->numberText, "00: ");
    EXPECT_STREQ(bar().nameControl->nameText, "Current");
    for (int tag : {kTagPresetNudge, kTagRecallMemoA, kTagRecallMemoB}) {
        takeSent();
        report(tag, 1.0);
        EXPECT_EQ(takeSent(), (std::vector<std::pair<int32_t, double>>{{kParamIdBeginGroup, 1.0}, {kParamIdEndGroup, 1.0}}))
            << tag;
    }
    report(kTagPresetName, 0.0);
    // No answer was scripted, so the menu is dismissed, but its request is recorded and the item
    // titles can be read from it.
    ASSERT_EQ(menus.requests.size(), 1u);
    EXPECT_EQ(menus.requests[0].items[9].title, "09:\tInit");
    EXPECT_EQ(menus.requests[0].items[12].title, "12:\tInit");
}

}  // namespace
