// Automation on one thread against preset changes, bank files, chunks and
// memory slots on another: the waiting values and the lock must keep them
// apart, and what the automation set last is what the bank saves.
#include "PresetFixture.h"

#include <atomic>
#include <cstring>
#include <random>
#include <thread>

namespace {

using PresetThreadsTest = PresetTest;

// One thread stores and reads random parameters while the other runs 150 operations, 30 of each
// kind. When both have ended, the bank goes through a chunk into a second manager, and the values
// stored last must be found there.
TEST_F(PresetThreadsTest, AutomationMeetsFilesAndChunksSafely)
{
    RecordingMasterController master;
    KLVPresetManager& manager = *master.manager;
    const std::string path = home.path() + "/stress.klb";
    ASSERT_TRUE(manager.saveBankFile(path.c_str()));

    // Set once the other thread has stopped.
    const double lastValues[kNumParameters] = {0.11, 0.22, 0.33, 0.44, 0.55, 0.66, 0.77, 1.0};
    std::atomic<bool> done{false};
    std::thread automation([&] {
        std::mt19937 random(1);
        // The range reaches one past each end, so the ignored indices -1 and 8 are exercised under
        // load too.
        std::uniform_int_distribution<int> index(-1, 8);
        std::uniform_real_distribution<double> value(0.0, 1.0);
        for (int i = 0; i < 20000 && !done; ++i) {
            manager.storeParameter(index(random), value(random));
            (void)manager.getParameter(index(random));
        }
        // The final values may be stored only after the other thread's last operation; otherwise a
        // bank load or a preset change could still replace them.
        while (!done)
            std::this_thread::yield();
        for (int i = 0; i < kNumParameters; ++i)
            manager.storeParameter(i, lastValues[i]);
    });
    std::thread mainThread([&] {
        for (int i = 0; i < 150; ++i) {
            switch (i % 5) {
            case 0: manager.saveBankFile(path.c_str()); break;
            case 1: manager.loadBankFile(path.c_str(), false); break;
            case 2: {
                void* data = nullptr;
                const int size = manager.getChunk(&data);
                // The chunk memory is not freed here because it stays with the manager. The copy
                // keeps setChunk from reading out of the buffer that getChunk handed out.
                std::vector<uint8_t> copy(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
                manager.setChunk(copy.data(), size);
                break;
            }
            case 3: {
                // The preset bar's direct field access.
                std::lock_guard lock(manager.bankLock());
                // Index and commit share one lock, so no other holder of it sees the new index
                // before the commit is done.
                manager.currentPreset = (manager.currentPreset + 1) % kNumPresets;
                manager.commitPreset(static_cast<int>(manager.currentPreset));
                break;
            }
            case 4: manager.storeMemoA(); manager.recallMemoA(); break;
            }
        }
        done = true;
    });
    mainThread.join();
    automation.join();

    void* data = nullptr;
    const int size = manager.getChunk(&data);
    KLVPresetManager reader(nullptr);
    reader.setChunk(static_cast<const uint8_t*>(data), size);
    std::lock_guard lock(reader.bankLock());
    for (int p = 0; p < kNumPresets; ++p) {
        for (int i = 0; i < kNumParameters; ++i) {
            const float v = reader.workingBank[p].values[i];
            EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << p;
            // Ordinary parameters reach only the preset that is current when they are stored, so
            // other presets may hold random values and are checked for range alone. Global
            // parameters must match in every preset.
            if (p == reader.currentPreset || (getParameterFlags(i) & kParamGlobal)) {
                EXPECT_EQ(v, static_cast<float>(lastValues[i])) << "parameter " << i << ", preset " << p;
            }
        }
    }
}

}  // namespace
