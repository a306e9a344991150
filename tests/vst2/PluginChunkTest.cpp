// The instance's state as the host saves it with its project and restores it.
#include "PluginFixture.h"

#include "KLVHostChunk.h"
#include "KLVParameterTable.h"

#include <cstddef>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using PluginChunk = PluginFixture;

// Copies the bytes out, so the result does not depend on what the instance does with its buffer
// later. A refused request gives an empty vector.
std::vector<uint8_t> chunkOf(PluginInstance& instance, int32_t isPreset = 0)
{
    void* data = nullptr;
    const intptr_t size = instance.dispatch(effGetChunk, isPreset, 0, &data);
    if (size <= 0 || !data)
        return {};
    const auto* bytes = static_cast<const uint8_t*>(data);
    return {bytes, bytes + size};
}

// Takes the chunk by value because the dispatcher wants a writable pointer; the caller's bytes
// stay as they were for later comparison.
intptr_t loadChunk(PluginInstance& instance, std::vector<uint8_t> chunk, int32_t isPreset = 0)
{
    return instance.dispatch(effSetChunk, isPreset, static_cast<intptr_t>(chunk.size()), chunk.data());
}

// Where a chunk's fields lie: three words of its bank image's header, and
// the value of preset 0's Damp.
constexpr std::size_t kChunkPayloadSizeAt = kHostChunkPrefixSize + offsetof(KLVPresetBlobHeader, payloadSize);
constexpr std::size_t kChunkOption17At = kHostChunkPrefixSize + offsetof(KLVPresetBlobHeader, option17);
constexpr std::size_t kChunkZoomAt = kHostChunkPrefixSize + offsetof(KLVPresetBlobHeader, zoomPercent);
// Steps from the minimum chunk size over one name record and the parameter records before Damp, so
// it holds only while preset 0 comes first and its name precedes its values.
constexpr std::size_t kChunkDampAt = kHostChunkMinSize + sizeof(KLVNameRecord) +
                                     kParamDamp * sizeof(KLVParameterRecord) + offsetof(KLVParameterRecord, value);
// The cast keeps the arithmetic signed and 32 bits wide, which matters because put writes as many
// bytes as its argument's type has.
constexpr int32_t kBankPayloadSize = kBankImageSize - int32_t{sizeof(KLVPresetBlobHeader)};

template <typename Field>
void put(std::vector<uint8_t>& bytes, std::size_t at, Field field)
{
    std::memcpy(bytes.data() + at, &field, sizeof field);
}

TEST_F(PluginChunk, BankAndProgramRequestsGetTheSameChunkOf7257Bytes)
{
    const std::vector<uint8_t> bank = chunkOf(*instance, 0);
    // An ASSERT, since the memcmp below would read past the end of a shorter chunk.
    ASSERT_EQ(bank.size(), 7257u);
    const uint8_t prefix[] = {0, 0, 0, 2, 'n', 'R', 't', 'K'};
    EXPECT_EQ(std::memcmp(bank.data(), prefix, sizeof prefix), 0);
    EXPECT_EQ(chunkOf(*instance, 1), bank);
}

TEST_F(PluginChunk, ChunkCarriesTheBankToAnotherInstance)
{
    // Both values differ from a new instance's 0.25 and 0.5, so the second instance cannot match
    // without loading them.
    instance->setParameter(2, 0.8f);
    instance->setParameter(0, 0.3f);
    std::string name = "Hall of mirrors";
    instance->dispatch(effSetProgramName, 0, 0, name.data());
    const std::vector<uint8_t> saved = chunkOf(*instance);

    RecordingHost secondHost;
    std::unique_ptr<PluginInstance> second = createInstance(secondHost);
    ASSERT_TRUE(second);
    EXPECT_EQ(loadChunk(*second, saved), 0);
    EXPECT_EQ(second->getParameter(2), 0.8f);
    EXPECT_EQ(second->getParameter(0), 0.3f);
    EXPECT_EQ(second->readText(effGetProgramName, 0, 24).text, "Hall of mirrors");
    EXPECT_EQ(chunkOf(*second), saved);
}

TEST_F(PluginChunk, LoadedValuesReachTheHostAsEightEditGesturesInIndexOrder)
{
    RecordingHost otherHost;
    std::unique_ptr<PluginInstance> other = createInstance(otherHost);
    ASSERT_TRUE(other);
    other->setParameter(3, 0.9f);
    const std::vector<uint8_t> saved = chunkOf(*other);

    // Drops the calls made while the instance was set up, so that the gestures compared below come
    // from the load alone.
    host.clearCalls();
    ASSERT_EQ(loadChunk(*instance, saved), 0);
    std::vector<HostCall> expected;
    // Only index 3 was changed; the rest are the values a new instance starts with. They are
    // expected too, because a load reports all eight and not just those that differ.
    const float values[] = {0.5f, 0.25f, 0.25f, 0.9f, 0.5f, 0.5f, 0.0f, 0.0f};
    for (int32_t index = 0; index < 8; ++index) {
        expected.push_back({audioMasterBeginEdit, index, 0, 0.0f});
        expected.push_back({audioMasterAutomate, index, 0, values[index]});
        expected.push_back({audioMasterEndEdit, index, 0, 0.0f});
    }
    EXPECT_EQ(host.callsOf({audioMasterBeginEdit, audioMasterAutomate, audioMasterEndEdit}), expected);
    EXPECT_EQ(instance->getParameter(3), 0.9f);
}

TEST_F(PluginChunk, ChunkWithoutDataAnswersMinusOne)
{
    // The size is that of a full chunk, so the null pointer alone accounts for the -1.
    EXPECT_EQ(instance->dispatch(effSetChunk, 0, 7257, nullptr), -1);
    EXPECT_TRUE(host.callsOf({audioMasterAutomate}).empty());
}

// Chunks whose header asks for 200 % and another option17: one whose
// presets are refused leaves what the host keeps byte for byte as it was,
// and one that is taken brings the header's zoom and option17 with them.
TEST_F(PluginChunk, OnlyAChunkThatIsTakenBringsItsZoomAndOption17)
{
    struct ChunkCase {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> change;
        bool taken;
    };
    const ChunkCase cases[] = {
        {"a value out of range", [](std::vector<uint8_t>& c) { put(c, kChunkDampAt, 1.5f); }, false},
        {"a payload size that ends inside the last record",
         [](std::vector<uint8_t>& c) { put(c, kChunkPayloadSizeAt, kBankPayloadSize - 8); }, false},
        {"nothing wrong", [](std::vector<uint8_t>& c) { put(c, kChunkDampAt, 0.75f); }, true},
    };
    for (const ChunkCase& c : cases) {
        RecordingHost otherHost;
        std::unique_ptr<PluginInstance> target = createInstance(otherHost);
        ASSERT_TRUE(target);
        target->setParameter(2, 0.4f);
        // Taken after the 0.4 is set, so it is the exact state a refused chunk must leave. The
        // chunk built from it differs only in zoom, option17 and what the case changes.
        const std::vector<uint8_t> before = chunkOf(*target);
        std::vector<uint8_t> chunk = before;
        put(chunk, kChunkZoomAt, int32_t{200});
        put(chunk, kChunkOption17At, int32_t{0x1717});
        // Runs after the header words are written, so the refused chunks carry the new zoom and
        // option17 as well, and a load that applied the header before checking the presets would
        // show up below.
        c.change(chunk);
        // The answer is 0 for refused and taken chunks alike, so only the state read back tells
        // them apart.
        EXPECT_EQ(loadChunk(*target, chunk), 0) << c.what;
        EXPECT_EQ(chunkOf(*target), c.taken ? chunk : before) << c.what;
        // 0.25 is Damp's value in a new instance; the taken case wrote 0.75 into the chunk.
        EXPECT_EQ(target->getParameter(kParamDamp), c.taken ? 0.75f : 0.25f) << c.what;
    }
}

TEST_F(PluginChunk, ChunkRequestWithoutAPointerAnswersZero)
{
    EXPECT_EQ(instance->dispatch(effGetChunk, 0, 0, nullptr), 0);
}

// Sizes that cannot hold a chunk, and a chunk whose records run past its end.
TEST_F(PluginChunk, ChunkTooShortForItsContentChangesNothing)
{
    RecordingHost otherHost;
    std::unique_ptr<PluginInstance> other = createInstance(otherHost);
    other->setParameter(2, 0.9f);
    // Holds 0.9 where the instance under test will hold 0.4, so even a partly applied load is
    // visible.
    const std::vector<uint8_t> foreign = chunkOf(*other);
    instance->setParameter(2, 0.4f);
    const std::vector<uint8_t> before = chunkOf(*instance);

    // The sizes run from nothing and a negative one up to 7256, a single byte short of a full
    // chunk. The buffer holds all 7257 bytes each time; only the size announced is wrong, which is
    // why this calls the dispatcher directly instead of loadChunk, which passes the vector's real
    // size.
    for (intptr_t size : {intptr_t{0}, intptr_t{-7257}, intptr_t{7}, intptr_t{48}, intptr_t{49}, intptr_t{7256}}) {
        std::vector<uint8_t> data = foreign;
        instance->dispatch(effSetChunk, 0, size, data.data());
        EXPECT_EQ(chunkOf(*instance), before) << "size " << size;
        EXPECT_EQ(instance->getParameter(2), 0.4f) << "size " << size;
    }
}

}  // namespace
