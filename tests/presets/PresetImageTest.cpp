/*
 * Compares the images KLVPresetManager writes with ones built byte by byte, and feeds built images
 * to its parsers. Reading has two stages: readPresetImage checks the frame around the records,
 * then the parser for that kind walks them. A parser takes an image whole or leaves the bank as it
 * was. parseImage joins the two stages without a commit, so a refused image leaves earlier edits
 * flagged.
 */
#include "ImageBuilder.h"
#include "KLVHostChunk.h"
#include "PresetFixture.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using PresetImageTest = PresetTest;

constexpr float kDefaults[8] = {0.5f, 0.25f, 0.25f, 0.25f, 0.5f, 0.5f, 0.0f, 0.0f};
// NaN compares false with any bound, so a check for "below 0 or above 1" would let it through; the
// refusal cases need it beside plain numbers out of range.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// createPresetBlob leaves the array to the caller, who has to release it with delete[]. Copying it
// into a vector spares the tests that.
std::vector<uint8_t> presetImageOf(const KLVPresetManager& manager)
{
    uint8_t* image = nullptr;
    const int64_t size = manager.createPresetBlob(&image);
    std::vector<uint8_t> bytes(image, image + size);
    delete[] image;
    return bytes;
}

std::vector<uint8_t> bankImageOf(const KLVPresetManager& manager)
{
    uint8_t* image = nullptr;
    const int64_t size = manager.createBankBlob(&image);
    std::vector<uint8_t> bytes(image, image + size);
    delete[] image;
    return bytes;
}

// Parses an image the way the file loaders do, without the commit.
bool parseImage(KLVPresetManager& manager, const std::vector<uint8_t>& bytes, uint8_t kind)
{
    KLVPresetImageView view;
    // False can come from either stage: a broken frame ends here, a bad record in the parser
    // below.
    if (readPresetImage(bytes.data(), bytes.size(), kind, false, view) != KLVImageFrame::Framed)
        return false;
    return kind == kPresetBlobKindBank
               ? manager.parseBankRecords(view.records, view.recordBytes, &view.header, view.swapRecords)
               : manager.parsePresetRecords(view.records, view.recordBytes, &view.header, view.swapRecords);
}

// Preset 2 is current, yet the preset index is 0 in the header and in the records: a preset image
// does not tell which slot it came from. 0x11223344 has four different bytes, so a wrong byte
// order shows.
TEST_F(PresetImageTest, PresetImageMatchesItsByteLayout)
{
    KLVPresetManager manager(nullptr);
    manager.currentPreset = 2;  // "High"
    manager.option17 = 0x11223344;
    manager.zoomPercent = 150;
    const float high[8] = {0.5f, 0.25f, 0.5f, 0.1f, 0.75f, 0.5f, 0.0f, 0.0f};
    const auto expected = ImageBuilder().header(0x22, 9, 0, 424, 0x11223344, 150).preset(0, "High", high).data;
    ASSERT_EQ(expected.size(), 465u);
    EXPECT_EQ(presetImageOf(manager), expected);
}

// 153 records are nine for each of 17 presets, and 17 times 424 gives the payload of 7208. The
// expected values come from the stored bank, which does not have the uncommitted edit, so Tune of
// preset 4 is patched in.
TEST_F(PresetImageTest, BankImageMatchesItsByteLayout)
{
    KLVPresetManager manager(nullptr);
    manager.currentPreset = 4;
    manager.storeParameter(kParamTune, 0.125);  // the image carries the edited state
    ImageBuilder builder;
    builder.header(0x38, 153, 4, 7208);
    for (int p = 0; p < kNumPresets; ++p) {
        float values[8];
        std::memcpy(values, manager.storedBank[p].values, sizeof values);
        if (p == 4)
            values[kParamTune] = 0.125f;
        builder.preset(p, manager.storedBank[p].name, values);
    }
    ASSERT_EQ(builder.data.size(), 7249u);
    EXPECT_EQ(bankImageOf(manager), builder.data);
}

// Comparing the two loads with each other would miss a mistake common to both, so the result is
// also checked against the source values. The bank image has 18 records in 848 bytes: two presets
// out of 17 are enough for a bank.
TEST_F(PresetImageTest, AnImageInTheOtherByteOrderLoadsTheSame)
{
    const float values[8] = {0.1f, 0.2f, 0.3f, 0.4f, 0.6f, 0.7f, 0.8f, 1.0f};
    for (bool bank : {false, true}) {
        KLVPresetManager little(nullptr), big(nullptr);
        auto image = [&](bool bigEndian) {
            ImageBuilder b(bigEndian);
            if (bank)
                b.header(0x38, 18, 9, 848, 5, 200).preset(9, "Nine", values).preset(3, "Three", kDefaults);
            else
                b.header(0x22, 9, 0, 424).preset(0, "Swapped", values);
            return b.data;
        };
        const uint8_t kind = bank ? kPresetBlobKindBank : kPresetBlobKindPreset;
        ASSERT_TRUE(parseImage(little, image(false), kind));
        ASSERT_TRUE(parseImage(big, image(true), kind));
        EXPECT_EQ(std::memcmp(little.workingBank.data(), big.workingBank.data(), sizeof(KLVPresetBank)), 0);
        EXPECT_EQ(little.currentPreset, big.currentPreset);
        EXPECT_EQ(little.zoomPercent, big.zoomPercent);
        EXPECT_EQ(little.option17, big.option17);
        EXPECT_EQ(valuesOf(big.workingBank[big.currentPreset]), std::vector<float>(values, values + 8));
    }
}

// One bank image with a single odd record in preset 9, and what the bank
// must look like afterwards.
struct BankCase {
    const char* what;
    int32_t parameter;
    float value;
    int32_t recordPreset;
    bool taken;
};

TEST_F(PresetImageTest, BankParserTakesOrRefusesWholeImages)
{
    // The skipped records carry 5.0, far out of range, and the image is still taken: a record
    // whose parameter or preset index does not exist is dropped without its value being judged.
    const BankCase cases[] = {
        {"value 1.5", kParamDecay, 1.5f, 9, false},
        {"value -0.1", kParamDecay, -0.1f, 9, false},
        {"value NaN", kParamDecay, kNaN, 9, false},
        {"value infinity", kParamDecay, std::numeric_limits<float>::infinity(), 9, false},
        {"parameter index 12 is skipped", 12, 5.0f, 9, true},
        {"parameter index -1 is skipped", -1, 5.0f, 9, true},
        {"preset index 20 is skipped", kParamDecay, 5.0f, 20, true},
        {"preset index -3 is skipped", kParamDecay, 5.0f, -3, true},
        {"edge value 1.0", kParamDecay, 1.0f, 9, true},
        {"edge value 0.0", kParamDecay, 0.0f, 9, true},
    };
    for (const auto& c : cases) {
        KLVPresetManager manager(nullptr);
        std::lock_guard bank(manager.bankLock());  // as the preset bar reads the fields
        manager.currentPreset = 2;
        manager.storeParameter(kParamDamp, 0.33);  // an edit the refusal must keep
        manager.option17 = 5;
        manager.zoomPercent = 90;
        const KLVPresetBank before = manager.workingBank;
        const KLVPreset compareBefore = manager.compareBuffer;

        ImageBuilder b;
        // The odd record comes last, behind nine good ones (10 records, 424 + 32 bytes), so a
        // refusal must leave no trace of those nine either.
        b.header(0x38, 10, 9, 424 + 32, 77, 180).preset(9, "Nine", kDefaults);
        b.parameterRecord(c.recordPreset, c.parameter, c.value);
        EXPECT_EQ(parseImage(manager, b.data, kPresetBlobKindBank), c.taken) << c.what;
        EXPECT_EQ(manager.option17, c.taken ? 77 : 5) << c.what << ": the header's option17 comes with the bank";
        EXPECT_EQ(manager.zoomPercent, c.taken ? 180 : 90) << c.what << ": and its zoom";
        if (c.taken) {
            EXPECT_STREQ(manager.workingBank[9].name, "Nine") << c.what;
            EXPECT_EQ(manager.currentPreset, 9) << c.what;
            // When the odd record is for Decay of preset 9, it repeats a parameter already given
            // and the later one wins: the edge cases end at 1.0 and 0.0.
            const float decay = c.recordPreset == 9 && c.parameter == kParamDecay ? c.value : kDefaults[kParamDecay];
            EXPECT_EQ(manager.workingBank[9].values[kParamDecay], decay) << c.what;
        } else {
            EXPECT_EQ(std::memcmp(before.data(), manager.workingBank.data(), sizeof before), 0) << c.what;
            EXPECT_EQ(manager.currentPreset, 2) << c.what;
            EXPECT_EQ(std::memcmp(&compareBefore, &manager.compareBuffer, sizeof compareBefore), 0) << c.what;
        }
    }
}

// Name and Mix are good and come before the bad Decay, so a parser that writes as it reads has
// already changed the preset when it refuses. The payload is 168 for the name plus two value
// records of 32.
TEST_F(PresetImageTest, PresetParserRestoresTheCurrentPresetOnRefusal)
{
    for (float bad : {1.5f, -0.1f, kNaN}) {
        KLVPresetManager manager(nullptr);
        std::lock_guard bank(manager.bankLock());
        manager.currentPreset = 3;
        manager.storeParameter(kParamDetune, 0.4);
        const KLVPreset before = manager.workingBank[3];
        const auto image = ImageBuilder()
                               .header(0x22, 3, 0, 168 + 64)
                               .nameRecord(0, "Broken")
                               .parameterRecord(0, kParamMix, 0.9f)
                               .parameterRecord(0, kParamDecay, bad)
                               .data;
        EXPECT_FALSE(parseImage(manager, image, kPresetBlobKindPreset)) << bad;
        EXPECT_EQ(std::memcmp(&before, &manager.workingBank[3], sizeof before), 0) << bad;
        EXPECT_EQ(manager.editedFlags[3], 1) << bad;
    }
}

// Tune was edited to 0.9 and ends at 0.5: a parameter without a record goes back to the template
// and does not keep its current value. The payload is 168 + 6 * 32 = 360 bytes.
TEST_F(PresetImageTest, AMissingParameterTakesTheTemplateValue)
{
    KLVPresetManager manager(nullptr);
    manager.currentPreset = 6;
    manager.storeParameter(kParamTune, 0.9);
    manager.storeParameter(kParamOutput, 0.8);  // global: the template follows it
    ImageBuilder b;
    b.header(0x22, 7, 0, 168 + 6 * 32).nameRecord(0, "No Tune");
    for (int i : {0, 1, 2, 3, 4, 6})  // no Tune, no Bypass
        b.parameterRecord(0, i, i == 0 ? 0.8f : 0.3f);
    ASSERT_TRUE(parseImage(manager, b.data, kPresetBlobKindPreset));
    EXPECT_STREQ(manager.workingBank[6].name, "No Tune");
    EXPECT_EQ(manager.workingBank[6].values[kParamTune], 0.5f);
    EXPECT_EQ(manager.workingBank[6].values[kParamOutput], 0.8f);
    EXPECT_EQ(manager.workingBank[6].values[kParamDecay], 0.3f);
    // The compare buffer holds the stored preset, not the one just read, since nothing has been
    // committed.
    EXPECT_EQ(std::memcmp(&manager.compareBuffer, &manager.storedBank[6], sizeof(KLVPreset)), 0);
}

// Presets run from 0 to 16, so 17 is the first index outside. The image is still taken, and preset
// 0 replaces the earlier 8.
TEST_F(PresetImageTest, HeaderPresetIndexOutsideTheBankMakesPresetZeroCurrent)
{
    for (int32_t index : {17, -1, 1000}) {
        KLVPresetManager manager(nullptr);
        manager.currentPreset = 8;
        const auto image = ImageBuilder().header(0x38, 9, index, 424).preset(3, "Three", kDefaults).data;
        ASSERT_TRUE(parseImage(manager, image, kPresetBlobKindBank)) << index;
        EXPECT_EQ(manager.currentPreset, 0) << index;
    }
}

// The last of the 24 bytes is kept for the terminating zero, so the X is lost. An image with a
// name record and no values is accepted.
TEST_F(PresetImageTest, ANameFillingAllTwentyFourBytesKeepsTwentyThree)
{
    KLVPresetManager manager(nullptr);
    const auto image =
        ImageBuilder().header(0x22, 1, 0, 168).nameRecord(0, "ABCDEFGHIJKLMNOPQRSTUVWX").data;
    ASSERT_TRUE(parseImage(manager, image, kPresetBlobKindPreset));
    EXPECT_STREQ(manager.workingBank[0].name, "ABCDEFGHIJKLMNOPQRSTUVW");
}

// 0 and negative zooms are passed over like those above 400. The image itself still loads.
TEST_F(PresetImageTest, AZoomAbove400InTheHeaderIsNotTaken)
{
    for (int32_t zoom : {401, 4000, 0, -5}) {
        KLVPresetManager manager(nullptr);
        manager.zoomPercent = 90;
        const auto image = ImageBuilder().header(0x38, 0, 0, 0, 0, zoom).data;
        ASSERT_TRUE(parseImage(manager, image, kPresetBlobKindBank));
        EXPECT_EQ(manager.zoomPercent, 90) << zoom;
    }
}

// Damaged images: each must be refused or read safely, and never change the
// bank when refused.
struct DamagedCase {
    const char* what;
    std::vector<uint8_t> bytes;
};

TEST_F(PresetImageTest, DamagedImagesAreRefusedWithoutReadingOutOfBounds)
{
    const float values[8] = {0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f};
    auto bank = [&](int32_t numRecords, int32_t payload) { return ImageBuilder().header(0x38, numRecords, 1, payload); };
    // A record is three words (type, size, preset) and then as many data bytes as its size says. A
    // size of -12 cancels the 12-byte head and would make the step to the next record zero. A
    // value record needs 20 data bytes, so 12 are too few. With a payload of 400 the last record,
    // from 392 to 424, crosses the end. Adding a header size to 0x7fffffff overflows a signed
    // 32-bit integer.
    std::vector<DamagedCase> cases = {
        {"4 bytes", {'n', 'R', 't', 'K'}},
        {"5 bytes", {'n', 'R', 't', 'K', 0x38}},
        {"40 bytes", bank(9, 424).data},
        {"payloadSize beyond the data", bank(9, 424).preset(1, "One", values).data},
        {"negative payloadSize", bank(9, -424).preset(1, "One", values).data},
        {"huge payloadSize", bank(9, 0x7fffffff).preset(1, "One", values).data},
        {"negative numRecords", bank(-1, 424).preset(1, "One", values).data},
        {"numRecords beyond the payload", bank(10, 424).preset(1, "One", values).data},
        {"huge numRecords", bank(0x7fffffff, 424).preset(1, "One", values).data},
        {"record size -12", bank(2, 32 + 32).parameterRecord(1, 0, 0.9f).word(1).word(-12).word(1).zeros(20).data},
        {"record size 0 on a name", bank(1, 12).word(0).word(0).word(1).data},
        {"record size 0 on a value", bank(1, 12).word(1).word(0).word(1).data},
        {"value record too small", bank(1, 24).word(1).word(12).word(1).word(0).word(0).word(0).data},
        {"huge record size", bank(1, 168).word(0).word(0x7ffffff0).word(1).text("Big", 156).data},
        {"record past the payload", bank(9, 400).preset(1, "One", values).data},
    };
    // These two go by position: a case inserted above them in the list would shift the damage to
    // another one. 40 bytes are one short of a header.
    cases[2].bytes.resize(40);
    cases[3].bytes.resize(cases[3].bytes.size() - 8);  // the payload lacks its last 8 bytes
    for (const auto& c : cases) {
        KLVPresetManager manager(nullptr);
        const KLVPresetBank before = manager.workingBank;
        EXPECT_FALSE(parseImage(manager, c.bytes, kPresetBlobKindBank)) << c.what;
        EXPECT_EQ(std::memcmp(before.data(), manager.workingBank.data(), sizeof before), 0) << c.what;
        // The header names preset 1, so a header applied before the refusal would show here.
        EXPECT_EQ(manager.currentPreset, 0) << c.what;
    }
}

// The unknown record of type 7 takes 12 + 8 bytes and counts among the header's three. Stepping by
// its size puts the parser on the name record; a shorter step would land in the 0x55555555 filler.
TEST_F(PresetImageTest, UnknownRecordTypesAreSkippedByTheirSize)
{
    KLVPresetManager manager(nullptr);
    const auto image = ImageBuilder()
                           .header(0x22, 3, 0, 12 + 8 + 168 + 32)
                           .word(7).word(8).word(0).word(0x55555555).word(0x55555555)
                           .nameRecord(0, "After")
                           .parameterRecord(0, kParamDamp, 0.75f)
                           .data;
    ASSERT_TRUE(parseImage(manager, image, kPresetBlobKindPreset));
    EXPECT_STREQ(manager.workingBank[0].name, "After");
    EXPECT_EQ(manager.workingBank[0].values[kParamDamp], 0.75f);
}

}  // namespace
