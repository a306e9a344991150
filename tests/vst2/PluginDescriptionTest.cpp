// What a host learns about the plug-in when it loads it: the entry points,
// the AEffect record, the names and the fixed answers.
#include "PluginFixture.h"

#include "VstStructures.h"

#include <cstring>
#include <optional>
#include <dlfcn.h>

namespace {

// Reads by byte position instead of by field name, so a field that moved within the struct is
// noticed. memcpy does this without alignment or aliasing trouble.
int32_t int32At(const AEffect* effect, std::size_t offset)
{
    int32_t value;
    std::memcpy(&value, reinterpret_cast<const char*>(effect) + offset, sizeof value);
    return value;
}

using PluginDescription = PluginFixture;

TEST_F(PluginDescription, HostThatAnswersVersionZeroGetsNoInstance)
{
    RecordingHost oldHost;
    oldHost.versionAnswer = 0;
    EXPECT_EQ(createInstance(oldHost), nullptr);
    // The whole list is compared: the version question is the single call made before the plug-in
    // gives up.
    EXPECT_EQ(oldHost.calls(), (std::vector<HostCall>{{audioMasterVersion, 0, 0, 0.0f}}));
}

TEST_F(PluginDescription, ExportsVstPluginMainAndMainAsOneFunction)
{
    // RTLD_NOW makes an unresolved symbol fail here instead of at its first call, and RTLD_LOCAL
    // keeps the plug-in's symbols out of the global lookup.
    void* handle = dlopen(KLV_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr);
    void* entry = dlsym(handle, "VSTPluginMain");
    EXPECT_NE(entry, nullptr);
    // Same address, not just a second export: a host may ask for either name.
    EXPECT_EQ(dlsym(handle, "main"), entry);
    // Nothing of the inside is visible to the host.
    EXPECT_EQ(dlsym(handle, "_ZN21KLVVST24EffectWrapper12setParameterEif"), nullptr);
    EXPECT_EQ(dlsym(handle, "createEffectProcessor"), nullptr);
    // Gives back the reference that this test's dlopen took. The fixture has its own library
    // object.
    dlclose(handle);
}

TEST_F(PluginDescription, RecordHoldsTheEffectsFieldsAtTheAbiOffsets)
{
    const AEffect* effect = instance->aeffect();
    // The offsets are those of a 64-bit build: four bytes of magic, four of padding and four
    // pointers of eight bytes put the number of programs at 40.
    EXPECT_EQ(int32At(effect, 0), 0x56737450);  // 'VstP'
    EXPECT_EQ(int32At(effect, 40), 1);          // programs
    EXPECT_EQ(int32At(effect, 44), 8);          // parameters
    EXPECT_EQ(int32At(effect, 48), 2);          // inputs
    EXPECT_EQ(int32At(effect, 52), 2);          // outputs
    // An editor, replacing, program chunks and double replacing.
    EXPECT_EQ(int32At(effect, 56), 4145);
    EXPECT_EQ(int32At(effect, 80), 0);  // initial delay
    EXPECT_EQ(int32At(effect, 112), 0x4B74526E);
    EXPECT_EQ(int32At(effect, 116), 1);  // version
    EXPECT_EQ(effect->ioRatio, 1.0f);
    EXPECT_NE(effect->processReplacing, nullptr);
    EXPECT_NE(effect->processDoubleReplacing, nullptr);
}

TEST_F(PluginDescription, SampleRateRaisesNoSoundInStop)
{
    instance->dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
    // The new bit is added to the flags from creation, 4145 + 512 = 4657. Writing 512 alone would
    // take the editor and the chunks away from the host.
    EXPECT_EQ(instance->aeffect()->flags, 4145 | 512);
    EXPECT_EQ(instance->aeffect()->initialDelay, 0);
}

TEST_F(PluginDescription, FixedAnswers)
{
    EXPECT_EQ(instance->dispatch(effGetPlugCategory), 6);
    EXPECT_EQ(instance->dispatch(effGetVendorVersion), 0x10900);
    EXPECT_EQ(instance->dispatch(effGetVstVersion), 2400);
    EXPECT_EQ(instance->dispatch(effGetTailSize), 0);
    EXPECT_EQ(instance->dispatch(effGetProgram), 0);
    // By the ABI's convention 0 means "don't know", while a plain no would be -1. The text is
    // copied into a string because dispatch needs a writable pointer.
    for (const char* question : {"bypass", "receiveVstEvents", "plugAsChannelInsert", ""}) {
        std::string text = question;
        EXPECT_EQ(instance->dispatch(effCanDo, 0, 0, text.data()), 0) << question;
    }
}

TEST_F(PluginDescription, OpcodesTheEffectDoesNotHandleAnswerZero)
{
    for (int32_t opcode : {effProcessEvents, effString2Parameter, effGetInputProperties, effSetBypass,
                           effVendorSpecific, effGetSpeakerArrangement, effStartProcess, effSetProcessPrecision}) {
        // A real buffer, so that an opcode which did use its pointer would have room to work in.
        char scratch[256] = {};
        EXPECT_EQ(instance->dispatch(opcode, 0, 0, scratch), 0) << "opcode " << opcode;
    }
}

// The host sizes its window before it opens the editor: the front panel of
// 435 x 327 pixels and the preset bar's 19 above it. An open without a window
// to open in makes no editor.
TEST_F(PluginDescription, EditorHasItsRectangleBeforeItOpens)
{
    const std::optional<ERect> rect = instance->editor().getRect();
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->top, 0);
    EXPECT_EQ(rect->left, 0);
    // 327 for the front panel plus 19 for the preset bar. Top and left are 0, so bottom and right
    // are also the height and width.
    EXPECT_EQ(rect->bottom, 346);
    EXPECT_EQ(rect->right, 435);
    EXPECT_FALSE(instance->editor().open(nullptr));
    // Idle and close are called although nothing was opened. They have to cope with an editor that
    // does not exist.
    instance->editor().idle();
    instance->editor().close();
}

// The size is the length of the buffer the host hands over, and the text with its terminating zero
// has to fit into it.
struct ProductText {
    int32_t opcode;
    std::size_t size;
    const char* text;
};

TEST_F(PluginDescription, ProductTextsFitTheirBuffers)
{
    const ProductText texts[] = {
        {effGetEffectName, 32, "KLV Tessarune"},
        {effGetVendorString, 64, "klv-plugins.example"},
        {effGetProductString, 64, "KLV Tessarune -  - free resonant reverberator"},
    };
    for (const ProductText& expected : texts) {
        // readText reports separately whether the text was terminated and whether the bytes
        // guarding the buffer survived, so an overrun shows even when the text itself is right.
        const GuardedText text = instance->readText(expected.opcode, 0, expected.size);
        EXPECT_EQ(text.answer, 1);
        EXPECT_TRUE(text.terminated && text.guardIntact) << "opcode " << expected.opcode;
        EXPECT_EQ(text.text, expected.text);
    }
}

// Channel counts in and out, and the answer they should get: 1 for accepted, 0 for refused.
struct Layout {
    int32_t inputs;
    int32_t outputs;
    intptr_t answer;
};

TEST_F(PluginDescription, AcceptsMonoStereoAndMonoToStereo)
{
    // Widening from one channel to two is accepted, but 2 to 1 is not, and neither is a layout
    // without inputs or without outputs.
    const Layout layouts[] = {{1, 1, 1}, {1, 2, 1}, {2, 2, 1}, {2, 1, 0}, {0, 2, 0}, {6, 6, 0}, {2, 0, 0}};
    for (const Layout& layout : layouts) {
        VstSpeakerArrangement input{};
        VstSpeakerArrangement output{};
        input.numChannels = layout.inputs;
        output.numChannels = layout.outputs;
        // The input arrangement travels as an integer in the value argument, the output
        // arrangement in the pointer argument.
        EXPECT_EQ(instance->dispatch(effSetSpeakerArrangement, 0, reinterpret_cast<intptr_t>(&input), &output),
                  layout.answer)
            << layout.inputs << " in, " << layout.outputs << " out";
    }
    VstSpeakerArrangement output{};
    // A value of 0 stands for a missing input arrangement. It has to be answered with 0, not
    // followed as a pointer.
    EXPECT_EQ(instance->dispatch(effSetSpeakerArrangement, 0, 0, &output), 0);
}

}  // namespace
