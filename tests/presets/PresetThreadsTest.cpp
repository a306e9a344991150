// Automation on one thread against bank files and chunks on another: the
// manager's lock must keep them apart without a deadlock.
#include "PresetFixture.h"

#include <atomic>
#include <cstring>
#include <random>
#include <thread>

namespace {

using PresetThreadsTest = PresetTest;

TEST_F(PresetThreadsTest, AutomationMeetsFilesAndChunksSafely)
{
    RecordingMasterController master;
    KLVPresetManager& manager = *master.manager;
    const std::string path = home.path() + "/stress.klb";
    ASSERT_TRUE(manager.saveBankFile(path.c_str()));

    std::atomic<bool> done{false};
    std::thread automation([&] {
        std::mt19937 random(1);
        std::uniform_int_distribution<int> index(-1, 8);
        std::uniform_real_distribution<double> value(0.0, 1.0);
        for (int i = 0; i < 20000 && !done; ++i) {
            manager.storeParameter(index(random), value(random));
            (void)manager.getParameter(index(random));
        }
    });
    std::thread mainThread([&] {
        for (int i = 0; i < 150; ++i) {
            switch (i % 5) {
            case 0: manager.saveBankFile(path.c_str()); break;
            case 1: manager.loadBankFile(path.c_str(), false); break;
            case 2: {
                void* data = nullptr;
                const int size = manager.getChunk(&data);
                std::vector<uint8_t> copy(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
                manager.setChunk(copy.data(), size);
                break;
            }
            case 3: {
                // The preset bar's direct field access.
                std::lock_guard<std::recursive_mutex> lock(manager.bankLock());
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

    std::lock_guard<std::recursive_mutex> lock(manager.bankLock());
    for (int p = 0; p < kNumPresets; ++p) {
        for (float v : manager.workingBank[p].values)
            EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << p;
    }
}

}  // namespace
