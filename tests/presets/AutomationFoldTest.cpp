// Automation leaves its values waiting and the next taker of the bank's lock
// folds them in. Whoever looks must find the bank exactly as if every value
// had been stored the moment it was set.
#include "PresetFixture.h"

#include <cstring>
#include <functional>
#include <string>

namespace {

using AutomationFoldTest = PresetTest;

// One thing that happens to the bank: automation from another thread, or
// what the preset bar and the host do through the manager.
struct Step {
    // Automate reads `index` as a parameter and `value` as its new setting. SelectPreset and
    // Commit read `index` as a preset, PokeDamp reads only `value`, and Compare, Rename and
    // FactoryReset read neither.
    enum Kind { Automate, SelectPreset, Compare, Commit, Rename, FactoryReset, PokeDamp } kind;
    // The defaults let a case write a step without arguments as just {Step::Compare}.
    int index = 0;
    double value = 0.0;
};

Step automate(int index, double value)
{
    return {Step::Automate, index, value};
}

// `atOnce`: every automated value goes in as it is set (the thread holds
// the lock, so it sees its own store at once); otherwise each waits for the
// next taker of the lock.
void run(KLVPresetManager& manager, const std::vector<Step>& steps, bool atOnce)
{
    // The steps run strictly in order on the calling thread, so a case fixes exactly which values
    // are still waiting when the next manager call comes.
    for (const Step& step : steps) {
        switch (step.kind) {
        case Step::Automate:
            if (atOnce) {
                // The guard ends with this block, so the next step starts without the lock in both
                // modes and the two runs differ only in how values are stored.
                std::lock_guard lock(manager.bankLock());
                manager.storeParameter(step.index, step.value);
            } else {
                // Without the lock the value may still wait when this returns. Nothing here folds
                // it in; that is left to the next step that takes the lock, or to viewOf() after
                // the last one.
                manager.storeParameter(step.index, step.value);
            }
            break;
        case Step::SelectPreset: manager.selectPreset(step.index); break;
        case Step::Compare: manager.compareWithStored(); break;
        case Step::Commit: manager.commitPreset(step.index); break;
        // The name is fixed, so both runs write the same bytes and the comparison sees only
        // differences made by the folding.
        case Step::Rename: manager.renameCurrentPreset("Automated"); break;
        case Step::FactoryReset: manager.loadFactoryBank(); break;
        case Step::PokeDamp: {
            // A direct write that raises no mark by itself.
            std::lock_guard lock(manager.bankLock());
            // The preset is looked up under the same lock as the write, so the value lands in the
            // preset that is current at that moment.
            manager.workingBank[static_cast<std::size_t>(manager.currentPreset)].values[kParamDamp] =
                static_cast<float>(step.value);
            break;
        }
        }
    }
}

// Everything the bank shows, in one comparable piece.
struct BankView {
    KLVPresetBank working, stored;
    KLVPreset templatePreset, compareCopy;
    // Kept as a real array, because both the copy in viewOf() and the comparison take their length
    // from its size.
    uint8_t edited[kNumPresets];
    int64_t current;
};

// Taking the lock is part of the test: it makes this function the last taker, so values automated
// at the end of a case are folded in before anything is copied. The result is a full copy and
// stays valid when the manager changes later.
BankView viewOf(KLVPresetManager& manager)
{
    std::lock_guard lock(manager.bankLock());
    BankView view;
    view.working = manager.workingBank;
    view.stored = manager.storedBank;
    view.templatePreset = manager.templatePreset;
    view.compareCopy = manager.compareBuffer;
    std::memcpy(view.edited, manager.editedFlags, sizeof view.edited);
    view.current = manager.currentPreset;
    return view;
}

// Compares raw bytes, so the padding of names counts and 0.0 differs from -0.0. The length comes
// from `a` alone, so both arguments must have the same type. Arrays arrive by reference and keep
// their full size.
bool sameBytes(const auto& a, const auto& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool operator==(const BankView& a, const BankView& b)
{
    return sameBytes(a.working, b.working) && sameBytes(a.stored, b.stored) &&
           sameBytes(a.templatePreset, b.templatePreset) && sameBytes(a.compareCopy, b.compareCopy) &&
           sameBytes(a.edited, b.edited) && a.current == b.current;
}

// A rule, the steps that exercise it and the values it must lead to. `rule` is printed when the
// case fails.
struct FoldCase {
    const char* rule;
    std::vector<Step> steps;
    // `factory` is the bank before the steps.
    std::function<void(const BankView& after, const BankView& factory)> expect;
};

// Runs each case on two fresh managers, one storing at once and one letting values wait, and
// demands identical banks. That alone would pass if both went wrong in the same way, so `expect`
// also pins the values that matter.
TEST_F(AutomationFoldTest, WaitingValuesLandAsIfStoredWhenSet)
{
    const FoldCase cases[] = {
        {"the last value of an index wins",
         {automate(kParamDecay, 0.1), automate(kParamDecay, 0.7), automate(kParamDecay, 0.4)},
         [](const BankView& after, const BankView&) {
             // 0.1 and 0.7 must leave no trace: three values for one index count as the last one.
             EXPECT_EQ(after.working[0].values[kParamDecay], 0.4f);
             EXPECT_EQ(after.edited[0], 1);
         }},
        {"a value set before a preset change lands in the old preset",
         {automate(kParamDecay, 0.7), {Step::SelectPreset, 3}, automate(kParamDamp, 0.9)},
         [](const BankView& after, const BankView& factory) {
             EXPECT_EQ(after.working[0].values[kParamDecay], 0.7f);
             EXPECT_EQ(after.edited[0], 1);
             // Decay 0.7 was meant for preset 0. If the change to preset 3 came before the fold,
             // the value would turn up here instead.
             EXPECT_EQ(after.working[3].values[kParamDecay], factory.stored[3].values[kParamDecay]);
             EXPECT_EQ(after.working[3].values[kParamDamp], 0.9f);
             EXPECT_EQ(after.edited[3], 1);
         }},
        {"Output, Mix and Bypass go into all 17 presets, stored too, and the template",
         {automate(kParamOutput, 0.3), {Step::SelectPreset, 5}, automate(kParamMix, 0.8),
          automate(kParamBypass, 1.0)},
         [](const BankView& after, const BankView&) {
             for (int p = 0; p < kNumPresets; ++p) {
                 // The working and the stored copy are checked alike, for presets that were never
                 // selected as well.
                 for (const KLVPreset* preset : {&after.working[p], &after.stored[p]}) {
                     EXPECT_EQ(preset->values[kParamOutput], 0.3f) << p;
                     EXPECT_EQ(preset->values[kParamMix], 0.8f) << p;
                     EXPECT_EQ(preset->values[kParamBypass], 1.0f) << p;
                 }
                 // The same value goes into both copies, so they do not drift apart and no preset
                 // counts as edited.
                 EXPECT_EQ(after.edited[p], 0) << p;
             }
             EXPECT_EQ(after.templatePreset.values[kParamOutput], 0.3f);
             EXPECT_EQ(after.templatePreset.values[kParamMix], 0.8f);
         }},
        {"going back to the stored value clears the mark",
         {{Step::SelectPreset, 3}, automate(kParamDecay, 0.7), automate(kParamDecay, 0.6)},
         [](const BankView& after, const BankView&) {
             EXPECT_EQ(after.working[3].values[kParamDecay], 0.6f);
             // Relies on factory preset 3 having 0.6 as its stored Decay: 0.7 raises the mark and
             // 0.6 takes it down again.
             EXPECT_EQ(after.edited[3], 0);
         }},
        {"index 8 stores nothing but brings the mark up to date",
         {{Step::PokeDamp, 0, 0.9}, automate(8, 0.5)},
         [](const BankView& after, const BankView&) {
             EXPECT_EQ(after.working[0].values[kParamDamp], 0.9f);
             // The parameters are 0 to 7, so 8 is the first index past them. It has no value to
             // change, yet it makes the manager compare the preset again and notice the 0.9
             // written directly.
             EXPECT_EQ(after.edited[0], 1);
         }},
        {"a value set before a commit is committed",
         {automate(kParamDecay, 0.7), {Step::Commit, 0}},
         [](const BankView& after, const BankView&) {
             // The commit must fold first. Otherwise the old Decay would be stored, and 0.7 would
             // arrive afterwards as a new edit.
             EXPECT_EQ(after.stored[0].values[kParamDecay], 0.7f);
             EXPECT_EQ(after.compareCopy.values[kParamDecay], 0.7f);
             EXPECT_EQ(after.edited[0], 0);
         }},
        {"COMPARE swaps the automated edit into the compare copy; later automation edits the stored version",
         {automate(kParamDecay, 0.7), {Step::Compare}, automate(kParamTune, 0.2)},
         [](const BankView& after, const BankView& factory) {
             // Traced: Decay 0.7 is folded into the working preset, COMPARE swaps that preset with
             // the stored version, and Tune 0.2 then reaches only the version now being worked on.
             EXPECT_EQ(after.compareCopy.values[kParamDecay], 0.7f);
             EXPECT_EQ(after.compareCopy.values[kParamTune], factory.stored[0].values[kParamTune]);
             EXPECT_EQ(after.working[0].values[kParamDecay], factory.stored[0].values[kParamDecay]);
             EXPECT_EQ(after.working[0].values[kParamTune], 0.2f);
             // Decay is back at its stored value here, so it is Tune that keeps the mark up.
             EXPECT_EQ(after.edited[0], 1);
         }},
        {"a rename commits what was automated before it",
         {{Step::SelectPreset, 4}, automate(kParamDamp, 0.95), {Step::Rename}, automate(kParamDetune, 0.1)},
         [](const BankView& after, const BankView&) {
             EXPECT_EQ(after.stored[4].values[kParamDamp], 0.95f);
             EXPECT_EQ(after.working[4].values[kParamDetune], 0.1f);
             // The rename has committed Damp, so the mark can only come from Detune, which was set
             // after it.
             EXPECT_EQ(after.edited[4], 1);
         }},
        {"a factory reset replaces what was automated before it, not after",
         {automate(kParamDecay, 0.7), {Step::FactoryReset}, automate(kParamTranspose, 0.9)},
         [](const BankView& after, const BankView& factory) {
             // A value still waiting during the reset would be folded in later and reappear on top
             // of the factory Decay.
             EXPECT_EQ(after.working[0].values[kParamDecay], factory.stored[0].values[kParamDecay]);
             EXPECT_EQ(after.working[0].values[kParamTranspose], 0.9f);
         }},
    };
    for (const FoldCase& c : cases) {
        KLVPresetManager atOnce(nullptr);
        KLVPresetManager waiting(nullptr);
        // Taken before any step, so `expect` can name factory values without spelling them out.
        const BankView factory = viewOf(waiting);
        run(atOnce, c.steps, true);
        run(waiting, c.steps, false);
        const BankView expected = viewOf(atOnce);
        const BankView after = viewOf(waiting);
        // Uses the operator inside EXPECT_TRUE, so a failure prints the rule and not the contents
        // of two whole banks.
        EXPECT_TRUE(expected == after) << c.rule << ": differs from storing at once";
        // The checks in `expect` sit in lambdas far above, so this tells which case they failed
        // for.
        SCOPED_TRACE(c.rule);
        c.expect(after, factory);
    }
}

// Every way the bank leaves the instance takes the values that wait.
struct SaveCase {
    const char* what;
    // Saves from one manager and loads into the other; `folder` is for the ways that need a file.
    // It returns nothing because the ASSERT macros leave a function with a plain return. They end
    // only the lambda, so the checks after the call still run.
    std::function<void(KLVPresetManager& from, KLVPresetManager& to, const std::string& folder)> saveAndLoad;
};

// The two values are set without the lock and the save follows directly, so the save itself has to
// fold them in. Decay belongs to one preset and Output to the whole bank, which covers both kinds
// of value.
TEST_F(AutomationFoldTest, NothingSavedLosesAWaitingValue)
{
    const SaveCase cases[] = {
        {"host chunk",
         [](KLVPresetManager& from, KLVPresetManager& to, const std::string&) {
             void* data = nullptr;
             const int size = from.getChunk(&data);
             // The pointer leads into the buffer of `from`, so the bytes are used before that
             // manager is touched again.
             to.setChunk(static_cast<const uint8_t*>(data), size);
         }},
        {"bank file",
         [](KLVPresetManager& from, KLVPresetManager& to, const std::string& folder) {
             const std::string path = folder + "/automated.klb";
             ASSERT_TRUE(from.saveBankFile(path.c_str()));
             ASSERT_TRUE(to.loadBankFile(path.c_str(), false));
         }},
        {"preset file",
         [](KLVPresetManager& from, KLVPresetManager& to, const std::string& folder) {
             const std::string path = folder + "/automated.klv";
             ASSERT_TRUE(from.savePresetFile(path.c_str()));
             ASSERT_TRUE(to.loadPresetFile(path.c_str(), false));
         }},
        {"memory slot",
         [](KLVPresetManager& from, KLVPresetManager& to, const std::string&) {
             from.storeMemoA();
             // Recalled through a different manager than the one that stored it, so the slot has
             // to live outside a single instance.
             to.recallMemoA();
         }},
    };
    for (const SaveCase& c : cases) {
        KLVPresetManager from(nullptr);
        KLVPresetManager to(nullptr);
        from.storeParameter(kParamDecay, 0.7);
        from.storeParameter(kParamOutput, 0.3);
        c.saveAndLoad(from, to, home.path());
        // This lock belongs to `to` and cannot bring in anything still waiting in `from`, so a
        // value the save missed is missing here.
        std::lock_guard lock(to.bankLock());
        const KLVPreset& current = to.workingBank[static_cast<std::size_t>(to.currentPreset)];
        EXPECT_EQ(current.values[kParamDecay], 0.7f) << c.what;
        EXPECT_EQ(current.values[kParamOutput], 0.3f) << c.what;
    }
}

}  // namespace
