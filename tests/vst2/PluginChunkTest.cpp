// The instance's state as the host saves it with its project and restores it.
#include "PluginFixture.h"

#include "KLVParameterTable.h"

#include <cstring>
#include <vector>

namespace {

using PluginChunk = PluginFixture;

// Copies the bytes out, so that the result does not depend on what the instance does with its
// buffer later. An answer of zero or less, or a null pointer, becomes an empty vector.
std::vector<uint8_t> chunkOf(PluginInstance& instance, int32_t isPreset = 0)
{
    void* data = nullptr;
    const intptr_t size = instance.dispatch(effGetChunk, isPreset, 0, &data);
    if (size <= 0 || !data)
        return {};
    const auto* bytes = static_cast<const uint8_t*>(data);
    return {bytes, bytes + size};
}

// Takes the chunk by value because the opcode's pointer is not const: the plug-in gets a private
// copy, and the caller's saved bytes stay fit for comparing.
intptr_t loadChunk(PluginInstance& instance, std::vector<uint8_t> chunk, int32_t isPreset = 0)
{
    return instance.dispatch(effSetChunk, isPreset, static_cast<intptr_t>(chunk.size()), chunk.data());
}

TEST_F(PluginChunk, BankAndProgramRequestsGetTheSameChunkOf7257Bytes)
{
    const std::vector<uint8_t> bank = chunkOf(*instance, 0);
    // Has to stop the test on failure: memcmp below reads eight bytes, which an empty chunk does
    // not have.
    ASSERT_EQ(bank.size(), 7257u);
    const uint8_t prefix[] = {0, 0, 0, 2, 'n', 'R', 't', 'K'};
    EXPECT_EQ(std::memcmp(bank.data(), prefix, sizeof prefix), 0);
    EXPECT_EQ(chunkOf(*instance, 1), bank);
}

TEST_F(PluginChunk, ChunkCarriesTheBankToAnotherInstance)
{
    instance->setParameter(2, 0.8f);
    instance->setParameter(0, 0.3f);
    std::string name = "Hall of mirrors";
    instance->dispatch(effSetProgramName, 0, 0, name.data());
    const std::vector<uint8_t> saved = chunkOf(*instance);

    RecordingHost secondHost;
    // The host is declared before the instance, so the instance is destroyed first and its
    // callback still has a host to reach.
    std::unique_ptr<PluginInstance> second = createInstance(secondHost);
    ASSERT_TRUE(second);
    EXPECT_EQ(loadChunk(*second, saved), 0);
    EXPECT_EQ(second->getParameter(2), 0.8f);
    EXPECT_EQ(second->getParameter(0), 0.3f);
    EXPECT_EQ(second->readText(effGetProgramName, 0, 24).text, "Hall of mirrors");
    // Saving again gives the same bytes, which also covers the parts of the bank that the single
    // checks above do not look at.
    EXPECT_EQ(chunkOf(*second), saved);
}

TEST_F(PluginChunk, LoadedValuesReachTheHostAsEightEditGesturesInIndexOrder)
{
    RecordingHost otherHost;
    std::unique_ptr<PluginInstance> other = createInstance(otherHost);
    ASSERT_TRUE(other);
    other->setParameter(3, 0.9f);
    const std::vector<uint8_t> saved = chunkOf(*other);

    // Drops what the host recorded while the instance was created, so that the calls compared
    // below stem from the load.
    host.clearCalls();
    ASSERT_EQ(loadChunk(*instance, saved), 0);
    std::vector<HostCall> expected;
    // Index 3 is the one value that differs from a fresh instance. The other seven are defaults
    // and are reported all the same, each as begin, automate, end.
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
    // The size is the valid 7257, so the missing pointer alone causes the refusal.
    EXPECT_EQ(instance->dispatch(effSetChunk, 0, 7257, nullptr), -1);
    EXPECT_TRUE(host.callsOf({audioMasterAutomate}).empty());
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
    // The foreign chunk holds 0.9 where this instance holds 0.4, so even a partial load would
    // show.
    other->setParameter(2, 0.9f);
    const std::vector<uint8_t> foreign = chunkOf(*other);
    instance->setParameter(2, 0.4f);
    const std::vector<uint8_t> before = chunkOf(*instance);

    // The buffer keeps its full length and just the announced size is wrong. 7256 is one byte
    // short of a whole chunk, the closest a size can come without being enough.
    for (intptr_t size : {intptr_t{0}, intptr_t{-7257}, intptr_t{7}, intptr_t{48}, intptr_t{49}, intptr_t{7256}}) {
        std::vector<uint8_t> data = foreign;
        instance->dispatch(effSetChunk, 0, size, data.data());
        EXPECT_EQ(chunkOf(*instance), before) << "size " << size;
        // The chunk shows the bank and getParameter the host's view of the value. Both have to
        // stay as they were.
        EXPECT_EQ(instance->getParameter(2), 0.4f) << "size " << size;
    }
}

}  // namespace
