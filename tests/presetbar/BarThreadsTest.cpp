// The host automates and loads chunks on its own thread while the user
// selects presets, compares and saves in the bar: the bank's accesses never
// overlap, and when both have finished the bank is whole.
#include "BarFixture.h"

#include "KLVParameterTable.h"
#include "KLVPresetBarEditor.h"
#include "ScopedEnvironment.h"

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

class PresetBarThreads : public PresetBarTest {};

TEST_F(PresetBarThreads, HostAutomationAndChunksMeetTheBarsPresetWork)
{
    ASSERT_TRUE(openEditor());
    ScopedTemporaryFolder folder("klv-bar-threads");

    // A chunk of another instance, as a host would restore it.
    std::vector<uint8_t> chunk;
    {
        KLVPresetManager source(nullptr);
        source.currentPreset = 9;
        source.renameCurrentPreset("From the host");
        void* data = nullptr;
        const int size = source.getChunk(&data);
        ASSERT_GT(size, 0);
        chunk.assign(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    }

    std::atomic<bool> done{false};
    std::thread host([&] {
        for (int round = 0; !done.load(); ++round) {
            if (round % 50 == 0)
                manager->setChunk(chunk.data(), int(chunk.size()));
            for (int index = 0; index < kNumParameters; ++index)
                manager->storeParameter(index, double((round + index) % 100) / 100.0);
            if (round % 7 == 0)
                std::this_thread::yield();
        }
    });

    for (int step = 0; step < 400; ++step) {
        report(kTagPresetNudge, step % 3 == 0 ? 0.0 : 1.0);
        report(kTagCompare, 0.0);
        if (step % 40 == 0) {
            dialogs.answers = {folder.path() + "/bank" + std::to_string(step)};
            report(kTagSaveBank, 0.0);
        }
        bar().parameterChanged(kParamDecay, 0.5);
        bar().parameterChanged(kParamIdRefresh, 0.0);
    }
    done.store(true);
    host.join();

    std::lock_guard lock(manager->bankLock());
    EXPECT_GE(manager->currentPreset, 0);
    EXPECT_LT(manager->currentPreset, kNumPresets);
    for (const KLVPreset& preset : manager->workingBank) {
        EXPECT_EQ(preset.name[kPresetNameSize - 1], '\0');
        for (float value : preset.values) {
            EXPECT_GE(value, 0.0f);
            EXPECT_LE(value, 1.0f);
        }
    }
    // The shared parameters are one value in every preset.
    for (int index : {kParamOutput, kParamMix, kParamBypass}) {
        for (const KLVPreset& preset : manager->workingBank)
            EXPECT_EQ(preset.values[index], manager->workingBank[0].values[index]) << index;
    }
}

}  // namespace
