// The eight parameters and the program as a host lists and sets them.
#include "PluginFixture.h"

#include "VstStructures.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using PluginParameters = PluginFixture;

// One row gives a value to set and the three texts expected afterwards. An index may appear in
// several rows, to show its display at different values.
struct ParameterTexts {
    int32_t index;
    float value;
    const char* name;
    const char* label;
    const char* display;
};

// A host's buffer that ends right behind the text's terminating zero: the
// plug-in writes the table's whole text and not a byte more.
GuardedText readExactly(PluginInstance& instance, int32_t opcode, int32_t index, const char* expected)
{
    // "Mix", for example, gets a buffer of four bytes. One byte more written would damage the
    // guard, and a cut text would fail the comparison.
    return instance.readText(opcode, index, std::strlen(expected) + 1);
}

TEST_F(PluginParameters, NamesLabelsAndDisplaysAreTheTablesTextsWhole)
{
    // The scales differ: 0.25 reads 25.0 for Decay, Tune starts at -100.0, and Transpose has its
    // zero at 0.5 and 24 at both ends. Output shows 12.0 at the top and "-oo" at 0. Index 8, the
    // first behind the parameters, still answers with blanks.
    const ParameterTexts expected[] = {
        {0, 0.5f, "Output", " dB", "0.0"},       {0, 1.0f, "Output", " dB", "12.0"},
        {0, 0.0f, "Output", " dB", "-oo"},       {1, 1.0f, "Mix", " %", "100.0"},
        {2, 0.25f, "Decay", " %", "25.0"},       {3, 0.25f, "Damp", " %", "25.0"},
        {4, 0.5f, "Transpose", "", "0"},         {4, 0.0f, "Transpose", "", "24 b"},
        {4, 1.0f, "Transpose", "", "24 #"},      {5, 0.0f, "Tune", " c", "-100.0"},
        {6, 0.0f, "Detune", " %", "0.0"},        {7, 0.0f, "Bypass", " ", "process"},
        {7, 1.0f, "Bypass", " ", "bypassed"},    {8, 0.0f, " ", "  ", ""},
    };
    for (const ParameterTexts& parameter : expected) {
        // Comes first because the display request carries no value: the plug-in formats the one it
        // currently holds.
        instance->setParameter(parameter.index, parameter.value);
        const GuardedText name = readExactly(*instance, effGetParamName, parameter.index, parameter.name);
        const GuardedText label = readExactly(*instance, effGetParamLabel, parameter.index, parameter.label);
        const GuardedText display = readExactly(*instance, effGetParamDisplay, parameter.index, parameter.display);
        for (const GuardedText* text : {&name, &label, &display})
            EXPECT_TRUE(text->terminated && text->guardIntact)
                << "parameter " << parameter.index << " at " << parameter.value;
        EXPECT_EQ(name.text, parameter.name);
        EXPECT_EQ(label.text, parameter.label);
        EXPECT_EQ(display.text, parameter.display) << "parameter " << parameter.index << " at " << parameter.value;
    }
}

TEST_F(PluginParameters, FreshInstanceAnswersTheDefaults)
{
    // The same eight values appear in the chunk test's expected gestures, so a changed default has
    // to be changed in both places.
    const float defaults[] = {0.5f, 0.25f, 0.25f, 0.25f, 0.5f, 0.5f, 0.0f, 0.0f};
    for (int32_t index = 0; index < 8; ++index)
        EXPECT_EQ(instance->getParameter(index), defaults[index]) << "parameter " << index;
    // 8 is the first index behind the parameters, and -1 tests the lower side. All of these read
    // as 0.
    for (int32_t index : {8, 16, 17, 57, 1000, -1})
        EXPECT_EQ(instance->getParameter(index), 0.0f) << "index " << index;
}

TEST_F(PluginParameters, HostValuesOutsideTheRangeAreClampedAndNotANumberIsRefused)
{
    // Too large becomes 1.0 and too small 0.0, and infinity is treated like any other value that
    // is too large.
    instance->setParameter(2, 1.5f);
    EXPECT_EQ(instance->getParameter(2), 1.0f);
    instance->setParameter(3, -0.5f);
    EXPECT_EQ(instance->getParameter(3), 0.0f);
    instance->setParameter(5, std::numeric_limits<float>::infinity());
    EXPECT_EQ(instance->getParameter(5), 1.0f);
    // Not a number compares false with both limits, so it needs a check of its own besides the
    // clamping. The old value, here the default 0.25, stays.
    instance->setParameter(1, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(instance->getParameter(1), 0.25f);
}

TEST_F(PluginParameters, EveryParameterCanBeAutomated)
{
    for (int32_t index = 0; index < 8; ++index)
        EXPECT_EQ(instance->dispatch(effCanBeAutomated, index), 1) << "parameter " << index;
    // 8 and -1 are the nearest indices outside the valid range 0 to 7.
    EXPECT_EQ(instance->dispatch(effCanBeAutomated, 8), 0);
    EXPECT_EQ(instance->dispatch(effCanBeAutomated, -1), 0);
}

// The fields of VstParameterProperties that the test compares, with the parameter they belong to.
struct StepProperties {
    int32_t index;
    int32_t flags;
    float step, smallStep, largeStep;
    const char* label;
    const char* shortLabel;
};

TEST_F(PluginParameters, BypassIsASwitchAndTheOthersStepByAThousandth)
{
    // Flag 4 says that the float steps are valid, and 1 marks a switch, so Bypass has 5. The short
    // label holds seven characters and a zero, which cuts "Transpose" to "Transpo". Index 12 is
    // not a parameter but still gets an answer, with blank labels.
    const StepProperties expected[] = {
        {7, 5, 1.0f, 1.0f, 1.0f, "Bypass", "Bypass"},
        {4, 4, 0.001f, 0.001f, 0.001f, "Transpose", "Transpo"},
        {0, 4, 0.001f, 0.001f, 0.001f, "Output", "Output"},
        {12, 4, 0.001f, 0.001f, 0.001f, " ", " "},
    };
    for (const StepProperties& parameter : expected) {
        // Zeroed for each row, so nothing left over from the row before can pass for an answer.
        VstParameterProperties properties{};
        EXPECT_EQ(instance->dispatch(effGetParameterProperties, parameter.index, 0, &properties), 1);
        EXPECT_EQ(properties.flags, parameter.flags) << "parameter " << parameter.index;
        EXPECT_EQ(properties.stepFloat, parameter.step) << "parameter " << parameter.index;
        EXPECT_EQ(properties.smallStepFloat, parameter.smallStep) << "parameter " << parameter.index;
        EXPECT_EQ(properties.largeStepFloat, parameter.largeStep) << "parameter " << parameter.index;
        EXPECT_STREQ(properties.label, parameter.label);
        EXPECT_STREQ(properties.shortLabel, parameter.shortLabel);
    }
    EXPECT_EQ(instance->dispatch(effGetParameterProperties, 0, 0, nullptr), 0);
}

TEST_F(PluginParameters, ProgramNamesComeFromTheBank)
{
    const GuardedText current = instance->readText(effGetProgramName, 0, kVstProgramNameSize);
    EXPECT_TRUE(current.terminated && current.guardIntact);
    EXPECT_EQ(current.text, "Default");

    // Programs 0 to 5 have these names, and 6 to 16 are called "Init". The bank can be listed in
    // full although the AEffect record announces a single program.
    const char* const names[] = {"Default", "Bright", "High", "Low & Dark", "Almost reverb", "Detuned"};
    for (int32_t program = 0; program < 17; ++program) {
        const GuardedText name = instance->readText(effGetProgramNameIndexed, program, kVstProgramNameSize);
        EXPECT_EQ(name.answer, 1);
        EXPECT_TRUE(name.terminated && name.guardIntact);
        EXPECT_EQ(name.text, program < 6 ? names[program] : "Init") << "program " << program;
    }
    // 17 is one past the last program. For these indices just the answer counts, not the text.
    for (int32_t program : {17, -1, 1000})
        EXPECT_EQ(instance->readText(effGetProgramNameIndexed, program, kVstProgramNameSize).answer, 0);
}

TEST_F(PluginParameters, ProgramNameFromTheHostKeepsItsFirst23Characters)
{
    std::string name = "A name of thirty characters..";
    // The literal has 29 characters, and this one makes it 30, clearly more than a program name
    // can hold.
    name += '!';
    ASSERT_EQ(name.size(), 30u);
    instance->dispatch(effSetProgramName, 0, 0, name.data());
    const GuardedText current = instance->readText(effGetProgramName, 0, kVstProgramNameSize);
    // 23 characters and the terminating zero fill the 24 bytes of a program name.
    EXPECT_EQ(current.text, name.substr(0, 23));
    // The indexed request has to show the new name too, so both ways of asking agree on program 0.
    EXPECT_EQ(instance->readText(effGetProgramNameIndexed, 0, kVstProgramNameSize).text, name.substr(0, 23));
}

TEST_F(PluginParameters, SetProgramChangesNothing)
{
    // Program 3 is "Low & Dark", so a switch would show in the name as well as in the number.
    instance->dispatch(effSetProgram, 0, 3);
    EXPECT_EQ(instance->dispatch(effGetProgram), 0);
    EXPECT_EQ(instance->readText(effGetProgramName, 0, kVstProgramNameSize).text, "Default");
}

}  // namespace
