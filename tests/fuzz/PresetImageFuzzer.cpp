// Feeds arbitrary bytes to the three readers of outside data: the preset and
// bank file images (both byte orders of the host) and the host chunk. The
// first byte picks the reader.
#include "KLVMasterController.h"
#include "KLVPresetManager.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// Swallows what the manager sends to its master and has no values to give, so the fuzzer needs no
// host.
class SilentMaster : public KLVMasterController {
public:
    void setParameter(int, double) override {}
    void setGlobalValue(int, double) override {}
    bool getGlobalValue(int, double*) override { return false; }
    KLVPresetManager* getPresetManager() override { return nullptr; }
};

// Traps unless the current preset is a valid index, each name is terminated within its array and
// each value lies in 0 to 1.
void checkBank(const KLVPresetManager& manager)
{
    if (manager.currentPreset < 0 || manager.currentPreset >= kNumPresets)
        __builtin_trap();
    for (const KLVPreset& preset : manager.workingBank) {
        if (std::memchr(preset.name, 0, sizeof preset.name) == nullptr)
            __builtin_trap();
        for (float v : preset.values) {
            // Written as a negated range so that NaN, which fails both comparisons, traps as well.
            if (!(v >= 0.0f && v <= 1.0f))
                __builtin_trap();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    // Both objects live on between inputs, so each input works on the bank that earlier ones left.
    static SilentMaster master;
    static KLVPresetManager manager(&master);
    const uint8_t selector = data[0];
    ++data;
    --size;

    if (selector % 3 == 2) {
        // The chunk length is an int, so larger sizes are capped at its maximum.
        manager.setChunk(data, static_cast<int>(size > 0x7fffffff ? 0x7fffffff : size));
    } else {
        const uint8_t kind = selector % 3 == 0 ? kPresetBlobKindPreset : kPresetBlobKindBank;
        // The top bit picks the byte order: 0x81 is 129, a multiple of 3, and so reads a preset as
        // a big-endian host.
        const bool hostBigEndian = selector & 0x80;
        KLVPresetImageView view;
        if (readPresetImage(data, size, kind, hostBigEndian, view) == KLVImageFrame::Framed) {
            if (kind == kPresetBlobKindBank)
                manager.parseBankRecords(view.records, view.recordBytes, &view.header, view.swapRecords);
            else
                manager.parsePresetRecords(view.records, view.recordBytes, &view.header, view.swapRecords);
        }
    }
    // Runs after refused images too, which must leave a valid bank as well.
    checkBank(manager);
    return 0;
}
