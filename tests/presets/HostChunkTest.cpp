/*
 * Saves and restores the state a host keeps, through KLVPresetManager and through the parameters
 * controller in front of it. getChunk hands out an 8-byte prefix, a 41-byte header and the preset
 * records; setChunk takes such bytes back. Bytes too short for what they announce leave the
 * manager unchanged. Bytes that fit commit the current edits and send option17 and zoom to the
 * owner, even when a bad value then refuses the bank. Behind a controller the eight parameter
 * values follow those two messages.
 */
#include "ImageBuilder.h"
#include "KLVHostChunk.h"
#include "KLVTessaruneController.h"
#include "PresetFixture.h"

#include <cstring>

namespace {

using HostChunkTest = PresetTest;
using Messages = std::vector<std::pair<int, double>>;

constexpr float kDefaults[8] = {0.5f, 0.25f, 0.25f, 0.25f, 0.5f, 0.5f, 0.0f, 0.0f};

// The pointer from getChunk leads into a buffer the manager keeps, so the bytes are copied to
// outlive it.
std::vector<uint8_t> chunkOf(KLVPresetManager& manager)
{
    void* data = nullptr;
    const int size = manager.getChunk(&data);
    const auto* bytes = static_cast<const uint8_t*>(data);
    return std::vector<uint8_t>(bytes, bytes + size);
}

// A chunk as a host stores it: the prefix, then an image of ours.
std::vector<uint8_t> chunkWith(const ImageBuilder& image)
{
    std::vector<uint8_t> chunk(kHostChunkPrefixSize + image.data.size());
    std::memcpy(chunk.data(), kHostChunkPrefix, kHostChunkPrefixSize);
    std::memcpy(chunk.data() + kHostChunkPrefixSize, image.data.data(), image.data.size());
    return chunk;
}

// 7257 is the prefix, the header and 17 presets of 424 bytes (8 + 41 + 7208). The last four bytes
// compared are the record count, low byte first: 0x99 is 153, nine records for each preset.
TEST_F(HostChunkTest, AFreshChunkStartsWithItsPrefixAndHeader)
{
    KLVPresetManager manager(nullptr);
    const auto chunk = chunkOf(manager);
    ASSERT_EQ(chunk.size(), 7257u);
    const std::vector<uint8_t> start = {0, 0, 0, 2, 'n', 'R', 't', 'K', 'n', 'R', 't', 'K', 0x38,
                                        0, 0, 0, 2, 8, 0, 0, 0, 0x99, 0, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(chunk.begin(), chunk.begin() + 25), start);
    for (int64_t i = 7257; i < manager.chunkBufferSize; ++i)
        ASSERT_EQ(manager.chunkBuffer[i], 0) << "the buffer is zero behind the image, at " << i;
}

// Equal working and stored banks, with the edited flags at 0, are what a committed load looks
// like. The compare buffer then holds the preset that became current, here 11.
TEST_F(HostChunkTest, AChunkRestoresAnotherInstancesBank)
{
    KLVPresetManager source(nullptr);
    source.currentPreset = 11;
    source.renameCurrentPreset("Eleven");
    source.storeParameter(kParamDetune, 0.44);  // edited: the chunk carries it
    source.zoomPercent = 250;
    source.option17 = 3;
    const auto chunk = chunkOf(source);

    KLVPresetManager target(nullptr);
    target.setChunk(chunk.data(), static_cast<int>(chunk.size()));
    EXPECT_EQ(std::memcmp(source.workingBank.data(), target.workingBank.data(), sizeof(KLVPresetBank)), 0);
    EXPECT_EQ(std::memcmp(target.workingBank.data(), target.storedBank.data(), sizeof(KLVPresetBank)), 0);
    EXPECT_EQ(target.currentPreset, 11);
    EXPECT_EQ(target.zoomPercent, 250);
    EXPECT_EQ(target.option17, 3);
    for (int p = 0; p < kNumPresets; ++p)
        EXPECT_EQ(target.editedFlags[p], 0) << p;
    EXPECT_EQ(std::memcmp(&target.compareBuffer, &target.workingBank[11], sizeof(KLVPreset)), 0);
}

TEST_F(HostChunkTest, ALoadTellsTheOwnerOption17AndZoomThenTheControllerSendsTheValues)
{
    RecordingMasterController master;
    KLVPresetManager source(nullptr);
    source.currentPreset = 5;
    source.option17 = 42;
    source.zoomPercent = 125;
    const auto chunk = chunkOf(source);

    // The controller works through the pointer to master, so master is declared first and
    // destroyed last.
    std::unique_ptr<KLVBaseParametersController> controller(createParametersController(&master));
    controller->setChunk(chunk.data(), static_cast<int>(chunk.size()));
    // The order counts: the manager sends option17 and the zoom as a factor (125 becomes 1.25)
    // before the controller adds indices 0 to 7. Nothing in source was edited, so its stored bank
    // equals what the chunk carried.
    Messages expected = {{kParamIdOption17, 42.0}, {kParamIdZoom, 1.25}};
    for (int i = 0; i < kNumParameters; ++i)
        expected.emplace_back(i, static_cast<double>(source.storedBank[5].values[i]));
    EXPECT_EQ(master.messages, expected);

    void* data = nullptr;
    EXPECT_EQ(controller->getChunk(&data), 7257);
    EXPECT_EQ(data, master.manager->chunkBuffer.get());
}

// 0 and values above 400 leave the manager's 150, which is sent as 1.5. The low end is no plain
// clamp: 40 gives 0.5, but 1 gives 1.0.
TEST_F(HostChunkTest, TheZoomMessageFollowsTheHeaderWithinItsBounds)
{
    struct ZoomCase {
        int32_t headerZoom;
        double message;
    };
    // The manager starts at 150 %.
    const ZoomCase cases[] = {{125, 1.25}, {0, 1.5}, {1, 1.0}, {40, 0.5}, {400, 4.0}, {401, 1.5}, {1000, 1.5}};
    for (const auto& c : cases) {
        RecordingMasterController master;
        master.manager->zoomPercent = 150;
        const auto chunk = chunkWith(ImageBuilder().header(0x38, 0, 0, 0, 9, c.headerZoom));
        master.manager->setChunk(chunk.data(), static_cast<int>(chunk.size()));
        EXPECT_EQ(master.messages, (Messages{{kParamIdOption17, 9.0}, {kParamIdZoom, c.message}})) << c.headerZoom;
    }
}

// The sizes are right and one value, -0.1, is out of range. The header's option17 of 8, zoom of
// 300 and preset 9 must not stick, yet the edit of Decay made before the call moves to the stored
// bank.
TEST_F(HostChunkTest, ABadValueKeepsTheBankAndItsOptionsButSendsAndCommits)
{
    RecordingMasterController master;
    KLVPresetManager& manager = *master.manager;
    std::lock_guard bank(manager.bankLock());  // as the preset bar reads the fields
    manager.option17 = 4;
    manager.zoomPercent = 150;
    manager.currentPreset = 2;
    manager.storeParameter(kParamDecay, 0.03);
    // The lock is held, so 0.03 is already in the working bank when this copy is made; unlocked,
    // it would wait to be folded in.
    const KLVPresetBank before = manager.workingBank;
    const float bad[8] = {0.5f, 0.25f, 0.25f, 0.25f, 0.5f, 0.5f, -0.1f, 0.0f};
    const auto chunk = chunkWith(ImageBuilder().header(0x38, 9, 9, 424, 8, 300).preset(9, "Bad", bad));
    manager.setChunk(chunk.data(), static_cast<int>(chunk.size()));
    EXPECT_EQ(std::memcmp(before.data(), manager.workingBank.data(), sizeof before), 0);
    EXPECT_EQ(manager.currentPreset, 2);
    EXPECT_EQ(manager.option17, 4);
    EXPECT_EQ(manager.zoomPercent, 150);
    EXPECT_EQ(master.messages, (Messages{{kParamIdOption17, 4.0}, {kParamIdZoom, 1.5}})) << "the options it kept";
    EXPECT_EQ(manager.editedFlags[2], 0);
    EXPECT_EQ(manager.storedBank[2].values[kParamDecay], 0.03f);
}

TEST_F(HostChunkTest, ChunksThatCannotHoldWhatTheyAnnounceChangeNothing)
{
    struct ShortCase {
        const char* what;
        std::vector<uint8_t> bytes;
        int size;
    };
    // 473 bytes: prefix 8, header 41, one preset of 424. A size of 48 lacks the header's last
    // byte, and 472 lacks the last byte of the records.
    const auto whole = chunkWith(ImageBuilder().header(0x38, 9, 1, 424, 5, 200).preset(1, "One", kDefaults));
    std::vector<ShortCase> cases = {
        {"size 0", whole, 0},
        {"prefix only", whole, 8},
        {"one byte short of a header", whole, 48},
        {"negative size", whole, -1},
        {"records cut short", whole, static_cast<int>(whole.size()) - 1},
        {"negative payloadSize", chunkWith(ImageBuilder().header(0x38, 9, 1, -424).preset(1, "One", kDefaults)), 0},
        {"huge payloadSize",
         chunkWith(ImageBuilder().header(0x38, 9, 1, 0x7fffffff).preset(1, "One", kDefaults)), 0},
    };
    for (auto& c : cases) {
        if (c.size == 0 && c.bytes.size() != whole.size())
            c.size = static_cast<int>(c.bytes.size());
        RecordingMasterController master;
        KLVPresetManager& manager = *master.manager;
        std::lock_guard bank(manager.bankLock());
        manager.storeParameter(kParamDamp, 0.8);
        const KLVPresetBank before = manager.workingBank;
        manager.setChunk(c.bytes.data(), c.size);
        EXPECT_EQ(std::memcmp(before.data(), manager.workingBank.data(), sizeof before), 0) << c.what;
        // Unlike a bad value, a size that does not fit is refused before the commit, so the edit
        // stays flagged.
        EXPECT_EQ(manager.editedFlags[0], 1) << c.what << ": nothing committed";
        EXPECT_EQ(manager.option17, 0) << c.what;
        EXPECT_TRUE(master.messages.empty()) << c.what;
    }
}

TEST_F(HostChunkTest, TheControllerCapsTheSizeAndAlwaysSendsTheEightValues)
{
    // 100000 bytes whose header announces records up to byte 44978: one past the cap.
    std::vector<uint8_t> big(100000, 0);
    // 49 is prefix plus header, so a payload of 44929 ends at byte 44978. The 100000 bytes given
    // would hold that; it is refused because the controller passes on at most 44977.
    auto header = ImageBuilder().header(0x38, 0, 3, 44977 - 49 + 1).data;
    // The first 8 bytes stay zero and the second load succeeds all the same, so loading does not
    // depend on what the prefix contains.
    std::memcpy(big.data() + 8, header.data(), header.size());
    RecordingMasterController master;
    std::unique_ptr<KLVBaseParametersController> controller(createParametersController(&master));
    controller->setChunk(big.data(), static_cast<int>(big.size()));
    ASSERT_EQ(master.messages.size(), 8u) << "refused by the manager: only the controller's eight values";
    EXPECT_EQ(master.manager->currentPreset, 0);

    header = ImageBuilder().header(0x38, 0, 3, 44977 - 49).data;
    std::memcpy(big.data() + 8, header.data(), header.size());
    master.messages.clear();
    controller->setChunk(big.data(), static_cast<int>(big.size()));
    // Two option messages plus eight values: a payload of 44928 ends exactly at the cap.
    EXPECT_EQ(master.messages.size(), 10u);
    EXPECT_EQ(master.manager->currentPreset, 3);

    master.messages.clear();
    controller->setChunk(nullptr, 7257);
    EXPECT_EQ(master.messages.size(), 8u);
}

TEST_F(HostChunkTest, WithoutAPresetManagerTheControllerAnswersNothing)
{
    RecordingMasterController master(false);
    std::unique_ptr<KLVBaseParametersController> controller(createParametersController(&master));
    // Starts as a recognisable pointer, so that a getChunk that wrote to it would be noticed.
    void* data = &master;
    EXPECT_EQ(controller->getChunk(&data), 0);
    EXPECT_EQ(data, &master);
    controller->setChunk(nullptr, 0);
    EXPECT_TRUE(master.messages.empty());
}

TEST_F(HostChunkTest, WithoutAnOwnerNoMessagesAreSent)
{
    KLVPresetManager source(nullptr);
    const auto chunk = chunkOf(source);
    RecordingMasterController master(false);
    KLVPresetManager manager(nullptr);
    // The owner is null here, so the load has to leave the messages out instead of calling through
    // that pointer.
    manager.setChunk(chunk.data(), static_cast<int>(chunk.size()));
    EXPECT_TRUE(master.messages.empty());
}

}  // namespace
