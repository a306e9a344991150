/*
 * Drives an AAX instance through the host's chunk calls and checks that the bank survives saving,
 * loading and bad input. The bank chunk is the 7257 bytes of KLVPresetManager::getChunk followed
 * by an 8-byte trailer, 7265 in all, and a manager outside any instance supplies reference or
 * foreign bytes. Data goes from a user edit or such a manager into the instance, comes out through
 * bankChunkOf and is compared byte by byte. After edits and loads the tests run
 * processAutomationRequests before they read parameter values back. The last test measures the
 * heap instead.
 */
#include "AAXChunkRecord.h"
#include "AAXLoadedPlugIn.h"
#include "AAXPresetReader.h"
#include "AAX_IEffectParameters.h"
#include "ScopedConfigHome.h"

#include <gtest/gtest.h>

#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
// Left undefined in other builds, where the #if in the lifetime test reads it as 0 and the heap is
// measured.
#define KLV_HEAP_IS_SANITIZED 1
#else
#include <malloc.h>
#endif

namespace {

const std::byte kTrailer[] = {std::byte{0}, std::byte{0}, std::byte{0x30}, std::byte{0},
                              std::byte{0}, std::byte{0}, std::byte{0x30}, std::byte{0}};

// `size` must be the count getChunk returned for this pointer: that many bytes are copied, then
// the 8 of kTrailer, so 7257 become 7265. The result owns its bytes.
std::vector<std::byte> withTrailer(const void* hostChunk, int size)
{
    const auto* bytes = static_cast<const std::byte*>(hostChunk);
    std::vector<std::byte> chunk(bytes, bytes + size);
    chunk.insert(chunk.end(), std::begin(kTrailer), std::end(kTrailer));
    return chunk;
}

class AAXChunks : public testing::Test {
protected:
    // Declared before the instance, so it is in place while the instance is made and goes after
    // it.
    ScopedConfigHome home;
    std::unique_ptr<AAXHostInstance> instance = makeAAXInstance(kStereo);
    AAX_IEffectParameters& parameters() { return instance->parameters(); }
};

TEST_F(AAXChunks, OffersTheParameterChunkAndTheBank)
{
    int32_t count = 0;
    ASSERT_EQ(parameters().GetNumberOfChunks(&count), kAAXSuccess);
    EXPECT_EQ(count, 2);
    // 1 is neither a chunk id nor the 0 of a refusal, so a call that leaves id alone shows up.
    AAX_CTypeID id = 1;
    EXPECT_EQ(parameters().GetChunkIDFromIndex(0, &id), kAAXSuccess);
    EXPECT_EQ(id, fourCharCode("elck"));
    EXPECT_EQ(parameters().GetChunkIDFromIndex(1, &id), kAAXSuccess);
    EXPECT_EQ(id, 0x416C6C20u);
    // With two chunks, 2 is the first index past the end. A refused index must also clear id,
    // which is why it is set to 1 again each time round.
    for (int32_t index : {2, -1, 100}) {
        id = 1;
        EXPECT_EQ(parameters().GetChunkIDFromIndex(index, &id), kAAXErrorBadChunk);
        EXPECT_EQ(id, 0u);
    }
}

TEST_F(AAXChunks, BankChunkIsTheHostChunkAndTheTrailer)
{
    uint32_t size = 0;
    ASSERT_EQ(parameters().GetChunkSize(kBankChunk, &size), kAAXSuccess);
    EXPECT_EQ(size, 7265u);
    const std::vector<std::byte> chunk = bankChunkOf(*instance);
    ASSERT_EQ(chunk.size(), 7265u);
    const unsigned char prefix[] = {0, 0, 0, 2, 'n', 'R', 't', 'K'};
    EXPECT_EQ(std::memcmp(chunk.data(), prefix, sizeof prefix), 0);
    EXPECT_EQ(std::memcmp(chunk.data() + 7257, kTrailer, sizeof kTrailer), 0);

    // A manager without edits gives the default bank, so this also pins what a new instance starts
    // from.
    KLVPresetManager fresh(nullptr);
    void* expected = nullptr;
    ASSERT_EQ(fresh.getChunk(&expected), 7257);
    EXPECT_EQ(std::memcmp(chunk.data(), expected, 7257), 0);
}

TEST_F(AAXChunks, RoundTripCarriesTheBankAndTheValuesToAnotherInstance)
{
    ASSERT_EQ(instance->userEdit("2: Decay", 0.9), kAAXSuccess);
    ASSERT_EQ(instance->userEdit("0: Output", 0.7), kAAXSuccess);
    instance->processAutomationRequests();
    std::vector<AAXHostInstance::SavedChunk> saved;
    ASSERT_EQ(instance->saveChunks(saved), kAAXSuccess);
    ASSERT_EQ(saved.size(), 2u);

    // Another channel layout than the saved one, since the chunks must not depend on it.
    auto other = makeAAXInstance(kMonoToStereo);
    ASSERT_TRUE(other);
    ASSERT_EQ(other->restoreChunks(saved), kAAXSuccess);
    other->processAutomationRequests();
    EXPECT_EQ(bankChunkOf(*other), bankChunkOf(*instance));
    for (const char* id : {"0: Output", "2: Decay", "3: Damp"}) {
        // The start values differ, so two failed reads cannot pass as equal.
        double mine = -1.0, theirs = -2.0;
        parameters().GetParameterNormalizedValue(id, &mine);
        other->parameters().GetParameterNormalizedValue(id, &theirs);
        EXPECT_FLOAT_EQ(theirs, mine) << id;
    }
}

// The VST build hands its host the host chunk as it is; the AAX build frames
// it with the trailer, and the same bank comes back.
TEST_F(AAXChunks, AChunkOfTheVSTBuildRestoresTheSameBank)
{
    KLVPresetManager vst(nullptr);
    // Chosen ahead of the stores and the rename; decay and name are read back below from the
    // preset that is current after the load.
    vst.currentPreset = 4;
    vst.storeParameter(2, 0.35);
    vst.storeParameter(1, 0.6);
    vst.renameCurrentPreset("Saved by VST");
    vst.zoomPercent = 150;
    void* hostChunk = nullptr;
    const int size = vst.getChunk(&hostChunk);
    ASSERT_EQ(size, 7257);

    ASSERT_EQ(instance->setChunk(kBankChunk, withTrailer(hostChunk, size)), kAAXSuccess);
    const std::vector<std::byte> restored = bankChunkOf(*instance);
    ASSERT_EQ(restored.size(), 7265u);
    EXPECT_EQ(std::memcmp(restored.data(), hostChunk, 7257), 0);

    instance->processAutomationRequests();
    double decay = 0.0;
    parameters().GetParameterNormalizedValue("2: Decay", &decay);
    EXPECT_FLOAT_EQ(decay, 0.35f);
    EXPECT_STREQ(currentPresetOf(*instance).name, "Saved by VST");
}

TEST_F(AAXChunks, ShortOrOverstatedChunksLeaveTheBankAsItWas)
{
    ASSERT_EQ(instance->userEdit("3: Damp", 0.8), kAAXSuccess);
    instance->processAutomationRequests();
    const std::vector<std::byte> before = bankChunkOf(*instance);

    KLVPresetManager other(nullptr);
    other.storeParameter(3, 0.1);
    void* hostChunk = nullptr;
    const std::vector<std::byte> foreign = withTrailer(hostChunk, other.getChunk(&hostChunk));

    // Below 12 bytes a chunk is a size error. From 12 to 7190, the loop's last step, the call
    // succeeds but changes nothing: damp stays at 0.8.
    EXPECT_EQ(instance->setChunk(kBankChunk, std::span(foreign).first(11)), kAAXErrorChunkSize);
    EXPECT_EQ(instance->setChunk(kBankChunk, std::span(foreign).first(0)), kAAXErrorChunkSize);
    // Every shorter prefix is read only within itself; ASan sees any read past it.
    for (std::size_t length = 12; length < foreign.size(); length += 97)
        EXPECT_EQ(instance->setChunk(kBankChunk, std::span(foreign).first(length)), kAAXSuccess) << length;
    instance->processAutomationRequests();
    EXPECT_FLOAT_EQ(currentPresetOf(*instance).values[3], 0.8f);

    // A header that claims more data than its record holds is refused unread.
    AAXChunkRecord overstated(kBankChunk, std::span(foreign).first(100));
    // The record holds 100 bytes while its header now claims 7265.
    overstated.get()->fSize = static_cast<int32_t>(foreign.size());
    EXPECT_EQ(parameters().SetChunk(kBankChunk, overstated.get()), kAAXErrorChunkSize);
    // A negative size needs its own check: taken as unsigned, -5 would be a huge count.
    overstated.get()->fSize = -5;
    EXPECT_EQ(parameters().SetChunk(kBankChunk, overstated.get()), kAAXErrorChunkSize);
    EXPECT_EQ(parameters().SetChunk(kBankChunk, nullptr), kAAXErrorMissingObject);
    EXPECT_EQ(bankChunkOf(*instance), before);
}

TEST_F(AAXChunks, GetChunkNeverWritesPastTheRecordsRoom)
{
    // 7264 is one byte short of the chunk. A refusal must also report a size of 0, not the size it
    // would have needed.
    for (std::size_t room : {0, 8, 100, 7264}) {
        SCOPED_TRACE(room);
        AAXChunkRecord record(kBankChunk, room);
        EXPECT_EQ(parameters().GetChunk(kBankChunk, record.get()), kAAXErrorChunkSize);
        EXPECT_EQ(record.get()->fSize, 0);
        EXPECT_TRUE(record.guardIntact());
    }
    AAXChunkRecord exact(kBankChunk, 7265);
    EXPECT_EQ(parameters().GetChunk(kBankChunk, exact.get()), kAAXSuccess);
    EXPECT_EQ(exact.get()->fSize, 7265);
    EXPECT_TRUE(exact.guardIntact());

    AAXChunkRecord small(AAX_CTypeID{fourCharCode("elck")}, 16);
    EXPECT_EQ(parameters().GetChunk(fourCharCode("elck"), small.get()), kAAXErrorChunkSize);
    EXPECT_TRUE(small.guardIntact());
}

TEST_F(AAXChunks, UnknownChunksAreRefused)
{
    uint32_t size = 0;
    // Case counts in an id: "ALL " is not the bank's "All ".
    EXPECT_EQ(parameters().GetChunkSize(fourCharCode("ALL "), &size), kAAXErrorBadChunk);
    std::vector<std::byte> data;
    EXPECT_EQ(instance->getChunk(fourCharCode("nope"), data), kAAXErrorBadChunk);
    // 16 bytes are more than the 12 a bank chunk needs at least, so it is the id that is refused
    // here.
    EXPECT_EQ(instance->setChunk(fourCharCode("nope"), std::vector<std::byte>(16)), kAAXErrorBadChunk);
}

// The processor in private data holds over a megabyte of delay lines; an
// instance that goes must take them along.
TEST(AAXInstanceLifetime, DiscardedInstancesReleaseTheirProcessors)
{
#if KLV_HEAP_IS_SANITIZED
    GTEST_SKIP() << "the leak check of this build reports what is left at exit";
#else
    ScopedConfigHome home;
    auto inUse = [] {
        // glibc counts blocks it maps separately in hblkhd and not in uordblks; large delay lines
        // can land in either, so both are added.
        const struct mallinfo2 info = mallinfo2();
        return info.uordblks + info.hblkhd;
    };
    makeAAXInstance(kStereo).reset();  // the first instance settles the allocator
    const std::size_t before = inUse();
    for (int i = 0; i < 12; ++i) {
        // i % 3 goes through the three layouts four times; each instance is destroyed at the end
        // of its round.
        auto instance = makeAAXInstance(i % 3);
        ASSERT_TRUE(instance);
    }
    // The allowance is 1 MiB for all twelve rounds, so even a single processor left behind would
    // exceed it.
    EXPECT_LT(inUse(), before + (1u << 20));
#endif
}

}  // namespace
