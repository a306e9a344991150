/*
 * Checks the texts and constants of the parameter table against literal rows: number formatting,
 * value texts, names, units, defaults, flags, step counts and factory presets. Each test walks its
 * rows, calls the function under test on a local buffer and compares the result exactly. Buffers
 * are often filled with a marker beforehand, so that a missing terminator or a write past the
 * allowed length shows up. The tests share no state and can run in any order.
 */
#include "KLVFloatToString.h"
#include "KLVParameterTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

struct FormatCase {
    int decimals;
    float value;
    const char* text;
};

TEST(FloatToString, WritesTheTextsOfItsTable)
{
    // The text has room for eight characters: 1234567 keeps its point but loses the decimal, and
    // -1 decimals fills the room with digits. Halves round away from zero, so 0.25 gives 0.3. A
    // small negative value keeps its minus sign when it rounds to zero, but negative zero itself
    // shows none.
    const FormatCase cases[] = {
        {1, 25.0f, "25.0"},     {1, 0.46f, "0.5"},     {1, 0.44f, "0.4"},      {1, 99.96f, "100.0"},
        {1, -12.0412f, "-12.0"}, {1, -0.04f, "-0.0"},  {1, -0.0f, "0.0"},      {0, 24.0f, "24"},
        {1, 1.0e9f, "Huge!"},   {1, -1.0e7f, "Huge!"}, {1, 0.25f, "0.3"},      {1, -0.25f, "-0.3"},
        {1, 0.0f, "0.0"},       {3, 1.5f, "1.500"},    {-1, 12.5f, "12.50000"}, {1, 1234567.0f, "1234567."},
    };
    for (const auto& c : cases) {
        char text[16];
        // With no zero byte in the buffer beforehand, the text has to bring its own terminator.
        std::memset(text, 'x', sizeof text);
        floatToString(c.decimals, text, c.value);
        EXPECT_STREQ(text, c.text) << "value " << c.value << " with " << c.decimals << " decimals";
        EXPECT_LE(std::strlen(text), 8u);
    }
}

TEST(FloatToString, NeverWritesMoreThanNineBytes)
{
    const float values[] = {0.0f, 1.0f, -1.0f, 99999.99f, -999999.9f, 9999999.0f, 12345678.0f, -9999999.0f,
                            1.0e30f, -1.0e30f, INFINITY, -INFINITY, NAN, 1.0e-30f};
    for (float value : values) {
        for (int decimals = -1; decimals <= 6; ++decimals) {
            char text[32];
            std::memset(text, 'x', sizeof text);
            floatToString(decimals, text, value);
            // Bytes 0 to 8 hold at most eight characters and the terminator; what they say is not
            // compared here.
            for (std::size_t i = 9; i < sizeof text; ++i)
                ASSERT_EQ(text[i], 'x') << value << " with " << decimals << " decimals";
        }
    }
}

struct DisplayCase {
    int index;
    double value;
    const char* text;
};

TEST(ParameterDisplay, WritesTheValueTextOfEachParameter)
{
    // The output text is 20 * log10(4 * v * v): 0.25 gives -12.04 and 0.0000101 gives -187.8,
    // while 0.00001 already counts as silence. Transpose shows v * 48 - 24 cut toward zero, so
    // 0.52 (0.96) reads 0 and 0.53 (1.44) reads 1 #. Index -1 gives a blank, the other unknown
    // indices an empty text.
    const DisplayCase cases[] = {
        {kParamOutput, 0.5, "0.0"},        {kParamOutput, 1.0, "12.0"},      {kParamOutput, 0.25, "-12.0"},
        {kParamOutput, 0.00001, "-oo"},    {kParamOutput, 0.0000101, "-187.8"}, {kParamOutput, 0.0, "-oo"},
        {kParamTranspose, 0.0, "24 b"},    {kParamTranspose, 1.0, "24 #"},   {kParamTranspose, 0.5, "0"},
        {kParamTranspose, 0.51, "0"},      {kParamTranspose, 0.49, "0"},     {kParamTranspose, 0.53, "1 #"},
        {kParamTranspose, 0.47, "1 b"},    {kParamTranspose, 0.52, "0"},     {kParamTune, 0.0, "-100.0"},
        {kParamTune, 1.0, "100.0"},        {kParamTune, 0.5, "0.0"},         {kParamMix, 1.0, "100.0"},
        {kParamMix, 0.25, "25.0"},         {kParamDecay, 0.333, "33.3"},     {kParamDamp, 0.0, "0.0"},
        {kParamDetune, 0.999, "99.9"},     {kParamBypass, 0.0, "process"},   {kParamBypass, 1.0, "bypassed"},
        {kParamBypass, 0.3, "bypassed"},   {8, 0.5, ""},                     {16, 0.5, ""},
        {kParamIdZoom, 0.5, ""},           {-1, 0.5, " "},
    };
    for (const auto& c : cases) {
        // Left unset on purpose of the check: an unknown index must still write a terminated
        // string.
        char text[16];
        getParameterDisplay(c.index, text, c.value);
        EXPECT_STREQ(text, c.text) << "index " << c.index << " value " << c.value;
    }
}

struct DescriptionCase {
    int index;
    const char* name;
    const char* unit;
    double defaultValue;
    int flags;
    int steps;
};

TEST(ParameterTable, DescribesEveryIndex)
{
    // Indices without a parameter must answer with one blank as the name, two as the unit, and
    // zeros for the rest.
    const DescriptionCase cases[] = {
        {0, "Output", " dB", 0.5, 13, 0},   {1, "Mix", " %", 0.25, 13, 0},  {2, "Decay", " %", 0.25, 9, 0},
        {3, "Damp", " %", 0.25, 9, 0},      {4, "Transpose", "", 0.5, 9, 0}, {5, "Tune", " c", 0.5, 9, 0},
        {6, "Detune", " %", 0.0, 9, 0},     {7, "Bypass", " ", 0.0, 13, 1}, {8, " ", "  ", 0.0, 0, 0},
        {16, " ", "  ", 0.0, 0, 0},         {-1, " ", "  ", 0.0, 0, 0},     {kParamIdEndGroup, " ", "  ", 0.0, 0, 0},
    };
    for (const auto& c : cases) {
        char name[16];
        char unit[16];
        getParameterName(c.index, name);
        getParameterUnit(c.index, unit);
        EXPECT_STREQ(name, c.name) << c.index;
        EXPECT_STREQ(unit, c.unit) << c.index;
        EXPECT_EQ(getParameterDefault(c.index), c.defaultValue) << c.index;
        EXPECT_EQ(getParameterFlags(c.index), c.flags) << c.index;
        EXPECT_EQ(getParameterNumSteps(c.index), c.steps) << c.index;
        EXPECT_EQ(getParameterNumFineSteps(c.index), c.steps) << c.index;
    }
}

TEST(FactoryPresets, GiveTheirNamesAndValues)
{
    struct PresetCase {
        long index;
        const char* name;
        double values[kNumParameters];
    };
    // Indices outside 0 to 5 fall back to Init, whose values equal those of Default, so only the
    // name tells the two apart. Transpose 0.75 is step 36, twelve semitones up.
    const PresetCase cases[] = {
        {0, "Default", {0.5, 0.25, 0.25, 0.25, 0.5, 0.5, 0.0, 0.0}},
        {1, "Bright", {0.5, 0.25, 0.5, 0.05, 0.5, 0.5, 0.0, 0.0}},
        {2, "High", {0.5, 0.25, 0.5, 0.1, 0.75, 0.5, 0.0, 0.0}},
        {3, "Low & Dark", {0.5, 0.25, 0.6, 0.75, 0.25, 0.5, 0.0, 0.0}},
        {4, "Almost reverb", {0.5, 0.25, 0.75, 0.2, 0.0, 0.5, 0.0, 0.0}},
        {5, "Detuned", {0.5, 0.25, 0.6, 0.25, 0.5, 0.5, 1.0, 0.0}},
        {6, "Init", {0.5, 0.25, 0.25, 0.25, 0.5, 0.5, 0.0, 0.0}},
        {16, "Init", {0.5, 0.25, 0.25, 0.25, 0.5, 0.5, 0.0, 0.0}},
        {99, "Init", {0.5, 0.25, 0.25, 0.25, 0.5, 0.5, 0.0, 0.0}},
        {-1, "Init", {0.5, 0.25, 0.25, 0.25, 0.5, 0.5, 0.0, 0.0}},
    };
    for (const auto& c : cases) {
        char name[24];
        double values[kNumParameters];
        getFactoryPreset(0, c.index, values, name);
        EXPECT_STREQ(name, c.name) << c.index;
        for (int i = 0; i < kNumParameters; ++i)
            EXPECT_EQ(values[i], c.values[i]) << "preset " << c.index << " parameter " << i;
    }
}

TEST(FactoryPresets, FillOnlyWhatIsAskedFor)
{
    char name[24];
    std::memset(name, '#', sizeof name);
    getFactoryPreset(0, 3, nullptr, name);
    EXPECT_STREQ(name, "Low & Dark");
    // The ten characters and their zero fill bytes 0 to 10, so byte 11 is the first that must
    // survive.
    EXPECT_EQ(name[11], '#') << "bytes behind the terminating zero stay as they were";

    double values[kNumParameters + 1];
    // A guard slot behind the last parameter, which would change if the preset wrote one value too
    // many.
    values[kNumParameters] = -7.0;
    getFactoryPreset(0, 5, values, nullptr);
    EXPECT_EQ(values[6], 1.0);
    EXPECT_EQ(values[kNumParameters], -7.0);
}

}  // namespace
