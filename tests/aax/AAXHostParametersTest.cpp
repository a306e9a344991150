/*
 * Checks the parameters an AAX instance publishes to its host, their display texts, the initial
 * state of its data fields and the way changes reach the preset. A change comes in through
 * UpdateParameterNormalizedValue or userEdit; the host-side value is read from the parameters, the
 * stored one from the bank through currentPresetOf. Touches and releases are requests that take
 * effect when processAutomationRequests runs, so the update tests call it between steps. The field
 * test works on raw memory instead and needs no automation.
 */
#include "AAXLoadedPlugIn.h"
#include "AAXPresetReader.h"
#include "AAX_CString.h"
#include "AAX_IEffectParameters.h"
#include "KLVTessaruneEffect.h"
#include "ScopedConfigHome.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <new>

namespace {

class AAXHostParameters : public testing::Test {
protected:
    // Comes before the instance, because members are built in the order of declaration and
    // destroyed in reverse.
    ScopedConfigHome home;
    std::unique_ptr<AAXHostInstance> instance = makeAAXInstance(kStereo);
    AAX_IEffectParameters& parameters() { return instance->parameters(); }
};

// What the host is told of one parameter; the name is checked apart from this.
struct PublishedParameter {
    const char* identifier;
    AAX_EParameterType type;
    uint32_t steps;
    double normalizedDefault;
};

TEST_F(AAXHostParameters, PublishesMasterBypassAndTheEightParameters)
{
    // The position in the table is the host's index. The master bypass takes index 0, so a
    // parameter's number in its identifier is one less than its index: "2: Decay" is at 3.
    const PublishedParameter expected[] = {
        {"MasterBypassID", kAAXParameterDiscrete, 2, 0.0},
        {"0: Output", kAAXParameterContinuous, 128, 0.5},
        {"1: Mix", kAAXParameterContinuous, 128, 0.25},
        {"2: Decay", kAAXParameterContinuous, 128, 0.25},
        {"3: Damp", kAAXParameterContinuous, 128, 0.25},
        {"4: Transpose", kAAXParameterContinuous, 128, 0.5},
        {"5: Tune", kAAXParameterContinuous, 128, 0.5},
        {"6: Detune", kAAXParameterContinuous, 128, 0.0},
        {"7: Bypass", kAAXParameterDiscrete, 2, 0.0},
    };
    int32_t count = 0;
    ASSERT_EQ(parameters().GetNumberOfParameters(&count), kAAXSuccess);
    // Stops the test on another count, as the loop indexes the nine rows with it.
    ASSERT_EQ(count, 9);
    for (int32_t i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        AAX_SParameterInfo info{};
        ASSERT_EQ(parameters().GetParameterInfo(i, &info), kAAXSuccess);
        EXPECT_STREQ(info.identifier, expected[i].identifier);
        // The host shows the index with the name.
        EXPECT_STREQ(info.name, i == 0 ? "Master Bypass" : expected[i].identifier);
        EXPECT_EQ(info.type, expected[i].type);
        EXPECT_EQ(info.numberOfSteps, expected[i].steps);
        EXPECT_DOUBLE_EQ(info.normalizedDefault, expected[i].normalizedDefault);
        EXPECT_TRUE(info.automatable);
    }
}

// A null `text` stands for a refusal, after which the caller's string must be as it was.
struct DisplayCase {
    const char* identifier;
    double value;
    int32_t maxLength;
    AAX_Result result;
    const char* text;
};

TEST_F(AAXHostParameters, DisplayTextsCarryTheUnitAndTheHostsLimit)
{
    // maxLength cuts the finished text, unit included: "25.0 %" with a limit of 3 gives "25.", and
    // a limit of 0 gives an empty text that still counts as success. The space at the end of
    // "process " and "bypassed " belongs to the text. Identifiers must match whole and in case, so
    // "0: output" and "Output" are unknown.
    const DisplayCase cases[] = {
        {"2: Decay", 0.25, 32, kAAXSuccess, "25.0 %"},
        {"2: Decay", 0.25, 3, kAAXSuccess, "25."},
        {"2: Decay", 0.25, 0, kAAXSuccess, ""},
        {"7: Bypass", 0.0, 32, kAAXSuccess, "process "},
        {"7: Bypass", 1.0, 32, kAAXSuccess, "bypassed "},
        {"0: Output", 1.0, 32, kAAXSuccess, "12.0 dB"},
        {"0: Output", 0.0, 32, kAAXSuccess, "-oo dB"},
        {"4: Transpose", 0.0, 32, kAAXSuccess, "24 b"},
        {"5: Tune", 1.0, 32, kAAXSuccess, "100.0 c"},
        {"12:  ", 0.5, 32, kAAXSuccess, "  "},  // a reserved slot has a text, if no host parameter
        {"MasterBypassID", 1.0, 32, kAAXErrorUnknownParameter, nullptr},
        {"0: output", 0.5, 32, kAAXErrorUnknownParameter, nullptr},
        {"Output", 0.5, 32, kAAXErrorUnknownParameter, nullptr},
    };
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.identifier << " " << c.value << " " << c.maxLength);
        AAX_CString text;
        // A known text, so that a refused call that clears or writes the string is noticed.
        text.Set("unchanged");
        EXPECT_EQ(parameters().GetParameterStringFromValue(c.identifier, c.value, &text, c.maxLength), c.result);
        EXPECT_STREQ(text.Get(), c.text ? c.text : "unchanged");
    }
}

// Compared as bits, because exactly this float has to be stored and EXPECT_FLOAT_EQ would let near
// ones pass.
constexpr uint32_t kNoValueBits = 0xBFD53F7D;  // -1.666f

TEST_F(AAXHostParameters, ResetFieldDataInitialisesTheDeclaredFieldsOnly)
{
    // One buffer serves all the fields. It is aligned because a processor is built in it, and the
    // 64 bytes beyond the largest field show writes past the end.
    alignas(64) unsigned char memory[sizeof(KLVTessaruneEffect) + 64];
    const struct {
        AAX_CFieldIndex field;
        uint32_t size;
        bool withMemory;
        AAX_Result result;
    } refusals[] = {
        {14, 64, true, -20016}, {14, 68, false, -20016}, {15, 8, true, -20016}, {15, 4, false, -20016},
        {16, 2, true, -20016},  {17, sizeof(KLVTessaruneEffect) - 8, true, -20016}, {17, 0, false, -20016},
    };
    // The size of a private field must match exactly, neither smaller (64 for 68) nor larger (8
    // for 4), and the memory must not be null. The whole buffer is filled anew each time, so even
    // a partial write before the refusal is found.
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.field);
        std::memset(memory, 0x5A, sizeof memory);
        EXPECT_EQ(parameters().ResetFieldData(r.field, r.withMemory ? memory : nullptr, r.size), r.result);
        for (unsigned char byte : memory)
            ASSERT_EQ(byte, 0x5A);
    }

    ASSERT_EQ(parameters().ResetFieldData(14, memory, 68), kAAXSuccess);
    // 17 floats of 4 bytes fill the 68 bytes of the field.
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(std::bit_cast<uint32_t>(reinterpret_cast<float*>(memory)[i]), kNoValueBits) << i;
    ASSERT_EQ(parameters().ResetFieldData(15, memory, 4), kAAXSuccess);
    EXPECT_EQ(*reinterpret_cast<int32_t*>(memory), -1);
    ASSERT_EQ(parameters().ResetFieldData(16, memory, 4), kAAXSuccess);
    EXPECT_EQ(std::bit_cast<uint32_t>(*reinterpret_cast<float*>(memory)), kNoValueBits);

    std::memset(memory, 0x5A, sizeof memory);
    // A port takes the size it is given: 16 bytes become 0 and the byte after them keeps its 0x5A.
    // Null memory is accepted here, unlike for the private fields.
    ASSERT_EQ(parameters().ResetFieldData(3, memory, 16), kAAXSuccess);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(memory[i], 0);
    EXPECT_EQ(memory[16], 0x5A);
    EXPECT_EQ(parameters().ResetFieldData(3, nullptr, 16), kAAXSuccess);

    ASSERT_EQ(parameters().ResetFieldData(17, memory, sizeof(KLVTessaruneEffect)), kAAXSuccess);
    // The call has built an object in plain bytes; std::launder gives a pointer through which that
    // object may be used.
    auto* processor = std::launder(reinterpret_cast<KLVTessaruneEffect*>(memory));
    EXPECT_EQ(processor->getSampleRate(), 44100.0);
    // The buffer does not know of the object in it, so its destructor has to be called by hand.
    processor->~KLVTessaruneEffect();
}

class AAXHostUpdates : public AAXHostParameters {
protected:
    // Processes the request at once, so the parameter counts as touched when this returns. Each
    // touch needs its release, or the next case would start touched.
    void touch(const char* identifier)
    {
        instance->automation().RequestTouch(identifier);
        instance->processAutomationRequests();
    }
    void release(const char* identifier)
    {
        instance->automation().RequestRelease(identifier);
        instance->processAutomationRequests();
    }
};

// Only a user's touch reaches the preset: automation playback and untouched
// changes stay with the host and the processor.
TEST_F(AAXHostUpdates, OnlyTouchedUserChangesReachThePreset)
{
    // The case that stores must stay last. The others expect the default 0.25 in the preset, and
    // nothing sets it back between cases.
    const struct {
        AAX_EUpdateSource source;
        bool touched;
        bool stored;
    } cases[] = {
        {kAAXUpdateFromAutomation, true, false}, {kAAXUpdateFromChunk, true, false},
        {kAAXUpdateFromHost, true, false},       {kAAXUpdateFromUser, false, false},
        {kAAXUpdateFromUser, true, true},
    };
    float value = 0.3f;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.source << (c.touched ? " touched" : " untouched"));
        // Gives each case a value of its own, 0.4 to 0.8, so that a value left from the case
        // before cannot pass for the new one.
        value += 0.1f;
        if (c.touched)
            touch("3: Damp");
        int32_t changesBefore = 0, changesAfter = 0;
        parameters().GetNumberOfChanges(&changesBefore);
        EXPECT_EQ(parameters().UpdateParameterNormalizedValue("3: Damp", value, c.source), kAAXSuccess);
        parameters().GetNumberOfChanges(&changesAfter);
        // The host's count of changes goes up by one whatever the source, even when the preset is
        // not touched.
        EXPECT_EQ(changesAfter, changesBefore + 1);
        if (c.touched)
            release("3: Damp");
        // Also runs for the untouched case, which has had no release, so that a late write to the
        // preset would be seen.
        instance->processAutomationRequests();

        double hostValue = 0.0;
        parameters().GetParameterNormalizedValue("3: Damp", &hostValue);
        EXPECT_FLOAT_EQ(hostValue, value);
        const float stored = currentPresetOf(*instance).values[3];
        if (c.stored)
            EXPECT_FLOAT_EQ(stored, value);
        else
            EXPECT_FLOAT_EQ(stored, 0.25f);
    }
}

TEST_F(AAXHostUpdates, UnknownIdentifiersAreRefused)
{
    // "9:  " has the form of a reserved slot, which may have a display text but is no parameter
    // the host can change.
    for (const char* identifier : {"3: damp", "Damp", "", "9:  "}) {
        SCOPED_TRACE(identifier);
        EXPECT_EQ(parameters().UpdateParameterNormalizedValue(identifier, 0.5, kAAXUpdateFromUser),
                  kAAXErrorUnknownParameter);
    }
    EXPECT_EQ(parameters().UpdateParameterNormalizedValue(nullptr, 0.5, kAAXUpdateFromUser),
              kAAXErrorUnknownParameter);
}

TEST_F(AAXHostUpdates, TheHostsOwnControlEditsThePresetOnce)
{
    EXPECT_EQ(instance->userEdit("2: Decay", 0.8), kAAXSuccess);
    // The model hands the value back to the host, which does not echo an unchanged value.
    EXPECT_EQ(instance->processAutomationRequests(), 3);
    // An echo would show as more than three requests processed above, or as one still waiting
    // here.
    EXPECT_EQ(instance->automation().numWaitingRequests(), 0);
    EXPECT_FLOAT_EQ(currentPresetOf(*instance).values[2], 0.8f);
}

TEST_F(AAXHostUpdates, GlobalParametersFollowIntoEveryPreset)
{
    ASSERT_EQ(instance->userEdit("1: Mix", 0.9), kAAXSuccess);
    const std::vector<std::byte> chunk = bankChunkOf(*instance);
    KLVPresetManager reader(nullptr);
    // The trailer is left off, since KLVPresetManager reads the host chunk without it.
    reader.setChunk(reinterpret_cast<const uint8_t*>(chunk.data()), static_cast<int>(chunk.size()) - kTrailerSize);
    // Mix was edited once, with one preset current, yet each preset of the bank must hold 0.9.
    for (const KLVPreset& preset : reader.workingBank)
        EXPECT_FLOAT_EQ(preset.values[1], 0.9f);
}

}  // namespace
