/*
 * Checks how the manager keeps its copies of the bank in step. Edits go to workingBank, commits
 * carry them to storedBank, compareBuffer mirrors the current preset, and editedFlags tells which
 * presets differ from their stored bytes. The tests set currentPreset directly, call one operation
 * and then compare these fields, often as raw memory, so names must be zero-filled behind their
 * text as well.
 */
#include "KLVGlobalOptions.h"
#include "PresetFixture.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using PresetManagerTest = PresetTest;

TEST_F(PresetManagerTest, ANewManagerHoldsTheFactoryBank)
{
    // The constructor takes its zoom from this global. It is put back right after construction so
    // that later tests start from the default.
    gOptionZoomPercent = 125;
    KLVPresetManager manager(nullptr);
    gOptionZoomPercent = kDefaultZoomPercent;
    const char* names[] = {"Default", "Bright", "High", "Low & Dark", "Almost reverb", "Detuned"};
    for (int p = 0; p < kNumPresets; ++p) {
        // Six presets have names of their own; the remaining eleven are called Init.
        EXPECT_STREQ(manager.workingBank[p].name, p < 6 ? names[p] : "Init") << p;
        EXPECT_EQ(std::memcmp(&manager.workingBank[p], &manager.storedBank[p], sizeof(KLVPreset)), 0) << p;
        EXPECT_EQ(manager.editedFlags[p], 0) << p;
    }
    EXPECT_EQ(manager.workingBank[5].values[kParamDetune], 1.0f);
    EXPECT_EQ(manager.currentPreset, 0);
    EXPECT_EQ(std::memcmp(&manager.compareBuffer, &manager.storedBank[0], sizeof(KLVPreset)), 0);
    EXPECT_EQ(std::memcmp(&manager.templatePreset, &manager.storedBank[0], sizeof(KLVPreset)), 0);
    EXPECT_EQ(manager.zoomPercent, 125);
    EXPECT_EQ(manager.option17, 0);
    EXPECT_EQ(manager.chunkBufferSize, 7513);
    // Names are zero behind their text.
    for (std::size_t i = std::strlen("Low & Dark"); i < sizeof(KLVPreset::name); ++i)
        EXPECT_EQ(manager.workingBank[3].name[i], 0);
}

TEST_F(PresetManagerTest, TheEditedMarkFollowsTheValueBytes)
{
    KLVPresetManager manager(nullptr);
    std::lock_guard bank(manager.bankLock());  // as the preset bar reads the fields
    manager.currentPreset = 3;
    manager.storeParameter(kParamDecay, 0.7);
    EXPECT_EQ(manager.workingBank[3].values[kParamDecay], 0.7f);
    EXPECT_EQ(manager.editedFlags[3], 1);
    for (int p = 0; p < kNumPresets; ++p) {
        if (p != 3) {
            EXPECT_EQ(manager.workingBank[p].values[kParamDecay], manager.storedBank[p].values[kParamDecay]) << p;
        }
    }
    // The mark is recomputed from the bytes on each store, so returning to the stored value clears
    // it. Both sides hold 0.6 rounded to float, which makes them equal bit for bit.
    manager.storeParameter(kParamDecay, 0.6);  // its stored value
    EXPECT_EQ(manager.editedFlags[3], 0);

    // Index 8 stores nothing but recomputes the mark; -1 does nothing at all.
    manager.workingBank[3].values[kParamDamp] = 0.9f;
    // The direct write above bypassed storeParameter, so the mark is out of date. It stays 0 after
    // index -1, which returns early, and turns 1 with index 8, which still reaches the comparison.
    manager.storeParameter(-1, 0.5);
    EXPECT_EQ(manager.editedFlags[3], 0);
    manager.storeParameter(8, 0.5);
    EXPECT_EQ(manager.editedFlags[3], 1);
}

TEST_F(PresetManagerTest, AGlobalParameterWritesEveryPresetAndTheTemplate)
{
    KLVPresetManager manager(nullptr);
    std::lock_guard bank(manager.bankLock());
    manager.currentPreset = 2;
    manager.storeParameter(kParamDecay, 0.9);  // edits preset 2
    // 1.3 is clamped to 1.0. The value goes into the working and the stored bank alike, so it
    // marks no preset as edited; preset 2 keeps the mark from its Decay edit.
    manager.storeParameter(kParamOutput, 1.3);
    for (int p = 0; p < kNumPresets; ++p) {
        EXPECT_EQ(manager.workingBank[p].values[kParamOutput], 1.0f) << p;
        EXPECT_EQ(manager.storedBank[p].values[kParamOutput], 1.0f) << p;
        EXPECT_EQ(manager.editedFlags[p], p == 2 ? 1 : 0) << p;
    }
    EXPECT_EQ(manager.templatePreset.values[kParamOutput], 1.0f);
}

TEST_F(PresetManagerTest, NonFiniteValuesNeverEnterTheBank)
{
    KLVPresetManager manager(nullptr);
    const KLVPresetBank before = manager.workingBank;
    for (double value : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity()}) {
        // The loop includes the global parameters, which write to the stored bank too. That is why
        // both banks are checked; they start out equal, so one copy serves for both.
        for (int index = 0; index < kNumParameters; ++index)
            manager.storeParameter(index, value);
    }
    EXPECT_EQ(std::memcmp(before.data(), manager.workingBank.data(), sizeof before), 0);
    EXPECT_EQ(std::memcmp(before.data(), manager.storedBank.data(), sizeof before), 0);
}

TEST_F(PresetManagerTest, GetParameterClampsAndAnswersZeroOutsideTheParameters)
{
    KLVPresetManager manager(nullptr);
    manager.storeParameter(kParamBypass, 1.0);
    EXPECT_EQ(manager.getParameter(kParamBypass), 1.0);
    manager.workingBank[0].values[kParamMix] = 3.0f;  // only a direct write can do this
    // The getter clamps what it reads, so 3.0 in memory is answered as 1.0.
    EXPECT_EQ(manager.getParameter(kParamMix), 1.0);
    EXPECT_EQ(manager.getParameter(8), 0.0);
    EXPECT_EQ(manager.getParameter(-1), 0.0);
}

TEST_F(PresetManagerTest, RenameKeepsTwentyThreeCharactersAndCommits)
{
    KLVPresetManager manager(nullptr);
    std::lock_guard bank(manager.bankLock());
    manager.currentPreset = 4;
    manager.storeParameter(kParamDamp, 0.95);
    ASSERT_EQ(manager.editedFlags[4], 1);
    // Renaming commits the whole preset, so the pending Damp edit is stored along with the name.
    // The 30 characters are cut after the 23rd, the w.
    manager.renameCurrentPreset("abcdefghijklmnopqrstuvwxyz0123");
    EXPECT_STREQ(manager.workingBank[4].name, "abcdefghijklmnopqrstuvw");
    EXPECT_EQ(manager.editedFlags[4], 0);
    EXPECT_EQ(manager.storedBank[4].values[kParamDamp], 0.95f);
    EXPECT_EQ(std::memcmp(&manager.compareBuffer, &manager.workingBank[4], sizeof(KLVPreset)), 0);

    // A short name after a long one: the old letters behind "Hall" must be overwritten with zeros,
    // not merely cut off by a terminator.
    manager.renameCurrentPreset("Hall");
    EXPECT_STREQ(manager.workingBank[4].name, "Hall");
    for (std::size_t i = 4; i < sizeof(KLVPreset::name); ++i)
        EXPECT_EQ(manager.workingBank[4].name[i], 0) << i;
}

TEST_F(PresetManagerTest, RenameCutsAtACharacterBoundary)
{
    KLVPresetManager manager(nullptr);
    // 22 letters and a two-byte character: the character does not fit whole.
    manager.renameCurrentPreset("Grosse Kathedrale von \xc3\x9c");
    EXPECT_STREQ(manager.workingBank[0].name, "Grosse Kathedrale von ");
    // The literal is split because a hex escape takes in every hex digit that follows, and the e
    // would become part of it. The name is 17 bytes long and fits whole.
    manager.renameCurrentPreset("Gro\xc3\x9f" "e Kathedrale");
    EXPECT_STREQ(manager.workingBank[0].name, "Gro\xc3\x9f" "e Kathedrale");
}

TEST_F(PresetManagerTest, FactoryResetKeepsTheCurrentPresetIndex)
{
    KLVPresetManager manager(nullptr);
    manager.currentPreset = 5;
    // The rename is committed and the Decay edit is not, so the reset has to replace both a stored
    // and a working change.
    manager.renameCurrentPreset("Mine");
    manager.storeParameter(kParamDecay, 0.1);
    manager.loadFactoryBank();
    EXPECT_EQ(manager.currentPreset, 5);
    EXPECT_STREQ(manager.workingBank[5].name, "Detuned");
    EXPECT_EQ(manager.workingBank[5].values[kParamDecay], 0.6f);
    EXPECT_EQ(manager.editedFlags[5], 0);
    EXPECT_EQ(std::memcmp(&manager.compareBuffer, &manager.storedBank[5], sizeof(KLVPreset)), 0);
}

TEST_F(PresetManagerTest, CommitBankEndsWithTheCurrentPresetAsCompareCopy)
{
    KLVPresetManager manager(nullptr);
    manager.currentPreset = 7;
    manager.storeParameter(kParamTune, 0.2);
    // The commit covers the bank, yet the compare copy must end up as preset 7, the current one,
    // not as the last preset handled.
    manager.commitBank();
    EXPECT_EQ(manager.editedFlags[7], 0);
    EXPECT_EQ(manager.storedBank[7].values[kParamTune], 0.2f);
    EXPECT_EQ(std::memcmp(&manager.compareBuffer, &manager.workingBank[7], sizeof(KLVPreset)), 0);
}

}  // namespace
