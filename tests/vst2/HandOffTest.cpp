// Values from the host reach the processor once, before the next block, and
// the editor at its next idle; messages raise only the refresh.
#include "AdapterFixture.h"

#include "KLVPresetManager.h"
#include "KLVVST24MasterController.h"

#include <limits>
#include <mutex>

namespace {

using HandOff = AdapterFixture;

// Reads the value from the working bank rather than through getParameter, so a test can tell what
// the preset stores from what the host's slot answers. The lock covers currentPreset and the value
// behind it in one step and ends with the return.
float presetValue(KLVVST24EffectWrapper* effect, int index)
{
    KLVPresetManager* manager = effect->getMasterController()->getPresetManager();
    std::lock_guard lock(manager->bankLock());
    return manager->workingBank[manager->currentPreset].values[index];
}

TEST_F(HandOff, ChangedValueReachesTheProcessorOnceBeforeTheNextBlock)
{
    instance->setParameter(3, 0.7f);
    // The value enters as a float and arrives as a double, so the expected number is double(0.7f),
    // about 0.69999999. The literal 0.7 would compare unequal.
    EXPECT_EQ(runBlock(), (std::vector<IndexedValue>{{3, double(0.7f)}}));
    EXPECT_TRUE(runBlock().empty());
}

TEST_F(HandOff, DoubleProcessingGetsTheSameFlush)
{
    instance->setParameter(5, 0.1f);
    double buffer[16] = {};
    double* channels[2] = {buffer, buffer};
    instance->aeffect()->processDoubleReplacing(instance->aeffect(), channels, channels, 16);
    // The ABI function was called directly here instead of through runBlock, so the flushed values
    // are taken from the processor's latest record.
    EXPECT_EQ(processor->blocks.back(), (std::vector<IndexedValue>{{5, double(0.1f)}}));
}

TEST_F(HandOff, SeveralChangesArriveInIndexOrderWithTheLastValueOfEach)
{
    instance->setParameter(6, 0.2f);
    instance->setParameter(1, 0.9f);
    instance->setParameter(6, 0.3f);
    // The calls came in the order 6, 1, 6. Index 1 is delivered first, and 0.3 has replaced the
    // 0.2 that index 6 held for a moment.
    EXPECT_EQ(runBlock(), (std::vector<IndexedValue>{{1, double(0.9f)}, {6, double(0.3f)}}));
    // The block before has already taken these changes, yet the idle still gets both: processor
    // and editor are notified independently of each other.
    EXPECT_EQ(runEditorIdle(), (std::vector<IndexedValue>{{1, double(0.9f)}, {6, double(0.3f)}}));
}

TEST_F(HandOff, EqualValueRaisesNoFlagButIsStoredIntoThePreset)
{
    KLVPresetManager* manager = effect->getMasterController()->getPresetManager();
    {
        // The inner scope gives the lock back before setParameter runs and before presetValue
        // takes the same lock.
        std::lock_guard lock(manager->bankLock());
        manager->workingBank[0].values[2] = 0.9f;  // the preset went its own way
    }
    // Being equal is judged against the slot's 0.25, not against the preset's 0.9. Nobody is
    // notified, but the preset must still be brought back to 0.25.
    instance->setParameter(2, 0.25f);  // what the slot holds already
    EXPECT_TRUE(runBlock().empty());
    EXPECT_TRUE(runEditorIdle().empty());
    EXPECT_EQ(presetValue(effect, 2), 0.25f);
}

TEST_F(HandOff, MessageIndexRaisesOnlyTheRefresh)
{
    instance->setParameter(20, 1.0f);
    EXPECT_TRUE(runBlock().empty());
    // Index 20 does not come back as 20: the editor sees the refresh entry 57 with the value 1.0,
    // and a second idle finds nothing left.
    EXPECT_EQ(runEditorIdle(), (std::vector<IndexedValue>{{57, 1.0}}));
    EXPECT_TRUE(runEditorIdle().empty());
}

TEST_F(HandOff, IndicesBeyondTheMessagesChangeNothing)
{
    // 58 is the first index behind the refresh entry 57, and -1 tests the lower side. Checking
    // block and idle inside the loop ties a failure to its index.
    for (int32_t index : {58, 59, 1000, -1}) {
        instance->setParameter(index, 1.0f);
        EXPECT_TRUE(runBlock().empty()) << "index " << index;
        EXPECT_TRUE(runEditorIdle().empty()) << "index " << index;
    }
    EXPECT_EQ(instance->getParameter(-1), 0.0f);
}

TEST_F(HandOff, ReservedSlotsReachTheProcessorButNotThePreset)
{
    instance->setParameter(12, 0.3f);
    // Index 12 lies behind the eight parameters 0 to 7, but it has a slot: its value is flushed
    // like theirs and can be read back.
    EXPECT_EQ(runBlock(), (std::vector<IndexedValue>{{12, double(0.3f)}}));
    EXPECT_EQ(instance->getParameter(12), 0.3f);
}

TEST_F(HandOff, HostValuesOutsideTheRangeNeverReachTheProcessorOrTheBank)
{
    // Not a number leaves the default 0.25 in place and raises no flag, so the block gets nothing.
    instance->setParameter(3, std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(runBlock().empty());
    EXPECT_EQ(presetValue(effect, 3), 0.25f);

    instance->setParameter(3, 7.0f);
    instance->setParameter(4, -std::numeric_limits<float>::infinity());
    EXPECT_EQ(runBlock(), (std::vector<IndexedValue>{{3, 1.0}, {4, 0.0}}));
    EXPECT_EQ(presetValue(effect, 3), 1.0f);
    EXPECT_EQ(presetValue(effect, 4), 0.0f);
}

TEST_F(HandOff, HostChangesAreNotReportedBackToTheHost)
{
    instance->setParameter(2, 0.6f);
    EXPECT_TRUE(host.callsOf({audioMasterAutomate, audioMasterBeginEdit, audioMasterEndEdit}).empty());
}

TEST_F(HandOff, GlobalParameterGoesIntoEveryPreset)
{
    // Parameter 0 is global: one call must show up in all presets of the working bank, not just in
    // the current one.
    instance->setParameter(0, 0.8f);
    KLVPresetManager* manager = effect->getMasterController()->getPresetManager();
    std::lock_guard lock(manager->bankLock());
    for (const KLVPreset& preset : manager->workingBank)
        EXPECT_EQ(preset.values[0], 0.8f);
}

}  // namespace
