// The bank image beside the parameters: the host chunk's bank image with the
// values the host's parameters carry left out, so that what automation folds
// in leaves it alike and every other change to the chunk shows in it.
#include "KLVHostChunk.h"
#include "PresetFixture.h"

#include <cstddef>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace {

using BankImageBesideParametersTest = PresetTest;

std::vector<uint8_t> besideParameters(const KLVPresetManager& manager)
{
    std::vector<uint8_t> image(kBankImageSize);
    manager.writeBankImageBesideParameters(image.data());
    return image;
}

std::vector<uint8_t> chunkBankImage(KLVPresetManager& manager)
{
    void* data = nullptr;
    const int size = manager.getChunk(&data);
    const auto* bytes = static_cast<const uint8_t*>(data);
    return size > kHostChunkPrefixSize ? std::vector<uint8_t>(bytes + kHostChunkPrefixSize, bytes + size)
                                       : std::vector<uint8_t>{};
}

// Where the value of parameter `index` of preset `preset` lies in a bank image.
std::size_t valueOffset(int preset, int index)
{
    return sizeof(KLVPresetBlobHeader) + std::size_t(preset) * kPresetPayloadSize + sizeof(KLVNameRecord) +
           std::size_t(index) * sizeof(KLVParameterRecord) + offsetof(KLVParameterRecord, value);
}

TEST_F(BankImageBesideParametersTest, IsTheChunksBankImageLessTheParametersValues)
{
    KLVPresetManager manager(nullptr);
    manager.selectPreset(3);
    manager.renameCurrentPreset("Three");
    manager.zoomPercent = 150;
    manager.option17 = 2;
    {
        std::lock_guard lock(manager.bankLock());
        manager.workingBank[9].values[kParamDecay] = 0.8f;
    }
    std::vector<uint8_t> image = besideParameters(manager);
    const std::vector<uint8_t> chunk = chunkBankImage(manager);
    ASSERT_EQ(chunk.size(), image.size());
    for (int preset = 0; preset < kNumPresets; ++preset) {
        for (int index = 0; index < kNumParameters; ++index) {
            const bool left = preset == 3 || (getParameterFlags(index) & kParamGlobal);
            float value;
            std::memcpy(&value, image.data() + valueOffset(preset, index), sizeof value);
            if (left) {
                EXPECT_EQ(value, 0.0f) << "preset " << preset << ", parameter " << index;
            }
            // What the chunk has there, for the comparison of the rest.
            std::memcpy(image.data() + valueOffset(preset, index), chunk.data() + valueOffset(preset, index),
                        sizeof(float));
        }
    }
    EXPECT_EQ(image, chunk);
}

struct BankChange {
    const char* what;
    std::function<void(KLVPresetManager&)> change;
    bool shows;
};

TEST_F(BankImageBesideParametersTest, ShowsEveryChangeButTheParametersValues)
{
    const BankChange changes[] = {
        // Outside the lock a value waits for the next taker, who folds it in.
        {"automation of a preset's parameter", [](KLVPresetManager& m) { m.storeParameter(kParamDecay, 0.9); }, false},
        {"automation of a parameter every preset shares",
         [](KLVPresetManager& m) { m.storeParameter(kParamOutput, 0.9); }, false},
        {"a value stored inside the lock",
         [](KLVPresetManager& m) {
             std::lock_guard lock(m.bankLock());
             m.storeParameter(kParamDamp, 0.7);
         },
         false},
        {"a rename", [](KLVPresetManager& m) { m.renameCurrentPreset("Renamed"); }, true},
        {"the zoom", [](KLVPresetManager& m) { m.zoomPercent = 101; }, true},
        {"option17", [](KLVPresetManager& m) { m.option17 = 1; }, true},
        {"another current preset", [](KLVPresetManager& m) { m.selectPreset(4); }, true},
        {"another preset's value",
         [](KLVPresetManager& m) {
             std::lock_guard lock(m.bankLock());
             m.workingBank[12].values[kParamTune] = 0.1f;
         },
         true},
    };
    for (const BankChange& c : changes) {
        KLVPresetManager manager(nullptr);
        const std::vector<uint8_t> before = besideParameters(manager);
        c.change(manager);
        EXPECT_EQ(besideParameters(manager) != before, c.shows) << c.what;
    }
}

}  // namespace
