/*
 * Checks how the kit turns the host's opcodes and function pointers into operations on an effect,
 * and the effect's own requests into host callbacks. The fixture publishes its journal, then has
 * the recording host create a ProbeEffect that writes to it. Tests mostly act through
 * PluginInstance and compare the journal's lines; those that start from the plug-in's side call
 * gProbe and look at the host's recorded calls or the effect record.
 */
#include "ProbeEffect.h"
#include "RecordingHost.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// createProbe receives only the host callback, so the journal reaches the probe through this
// pointer, which must be set before the effect is created.
std::vector<std::string>* gJournal = nullptr;
// Usable only while the instance is open, because effClose deletes the probe.
ProbeEffect* gProbe = nullptr;

AEffect* createProbe(audioMasterCallback host)
{
    gProbe = new ProbeEffect(host, gJournal);
    return gProbe->getAeffect();
}

class KitDispatch : public testing::Test {
protected:
    KitDispatch()
    {
        gJournal = &journal;
        instance = std::make_unique<PluginInstance>(host.create(createProbe));
    }
    ~KitDispatch() override
    {
        // Closing makes the probe write its last lines, so it happens while the journal and the
        // host, both declared before the instance, still exist.
        instance.reset();
        gJournal = nullptr;
    }

    std::vector<std::string> journal;
    RecordingHost host;
    std::unique_ptr<PluginInstance> instance;
};

TEST_F(KitDispatch, RecordStartsWithTheMagicAndTheKitDefaults)
{
    const AEffect* effect = instance->aeffect();
    EXPECT_EQ(effect->magic, 0x56737450);
    EXPECT_EQ(effect->numPrograms, 1);
    EXPECT_EQ(effect->numParams, 2);
    EXPECT_EQ(effect->flags, 0);
    EXPECT_EQ(effect->version, 1);
    EXPECT_EQ(effect->ioRatio, 1.0f);
    EXPECT_EQ(effect->object, gProbe);
    EXPECT_NE(effect->process, nullptr);
    EXPECT_EQ(gProbe->getSampleRate(), 44100.0f);
    EXPECT_EQ(gProbe->getBlockSize(), 1024);
}

TEST_F(KitDispatch, OpcodesItDoesNotHandleAnswerZero)
{
    // The buffer is a real one, so a zero answer cannot be put down to a missing pointer. 1000 and
    // -1 stand for numbers far outside the opcode range.
    for (int32_t opcode : {9, 16, 17, 18, 20, 25, 27, 33, 34, 44, 50, 53, 67, 68, 69, 71, 72, 77, 1000, -1}) {
        char buffer[64] = {};
        EXPECT_EQ(instance->dispatch(opcode, 1, 1, buffer, 1.0f), 0) << "opcode " << opcode;
    }
    EXPECT_TRUE(journal.empty());
}

struct TextRequest {
    int32_t opcode;
    std::size_t size;
};

// Parameter names get 9 characters, labels and displays 8, as hosts read the
// ABI's 8 bytes; the other texts their whole buffer less the zero.
TEST_F(KitDispatch, LongTextsAreCutToTheLimitOfTheirRequest)
{
    // Each size is the character limit plus one byte for the zero: 9 for the eight characters of a
    // label, 10 for the nine of a parameter name.
    const TextRequest requests[] = {
        {effGetProgramName, 24},  {effGetParamLabel, 9},          {effGetParamDisplay, 9},
        {effGetParamName, 10},    {effGetProgramNameIndexed, 24}, {effGetEffectName, 32},
        {effGetVendorString, 64}, {effGetProductString, 64},
    };
    for (const TextRequest& request : requests) {
        const GuardedText text = instance->readText(request.opcode, 0, request.size);
        EXPECT_TRUE(text.terminated) << "opcode " << request.opcode;
        EXPECT_TRUE(text.guardIntact) << "opcode " << request.opcode;
        // The guard begins right behind request.size bytes, so a text even one character too long
        // would lose its zero or damage the guard. kLongText must exceed 63 characters for the
        // 64-byte requests to show a cut.
        EXPECT_EQ(text.text, kLongText.substr(0, request.size - 1)) << "opcode " << request.opcode;
    }
}

TEST_F(KitDispatch, TextRequestsWithoutABufferAnswerZeroAndRunNothing)
{
    for (int32_t opcode : {effGetProgramNameIndexed, effGetEffectName, effSetProgramName, effCanDo})
        EXPECT_EQ(instance->dispatch(opcode, 0, 0, nullptr), 0) << "opcode " << opcode;
    EXPECT_TRUE(journal.empty());
}

TEST_F(KitDispatch, ProgramNameIndexedTakesTheProgramFromIndexAndTheCategoryFromValue)
{
    // Index 3 and value 7 differ so that a swap would show; the journal lists the category first.
    instance->readText(effGetProgramNameIndexed, 3, 24, 7);
    EXPECT_EQ(journal, std::vector<std::string>{"programNameIndexed 7 3"});
}

TEST_F(KitDispatch, ProgramNameFromTheHostIsReadNoFurtherThanItsBuffer)
{
    std::string name(40, 'n');
    instance->dispatch(effSetProgramName, 0, 0, name.data());
    // 23 characters are what a 24-byte name buffer holds besides its zero, so 17 of the 40 are
    // dropped.
    EXPECT_EQ(journal, std::vector<std::string>{"setProgramName " + std::string(23, 'n')});
}

TEST_F(KitDispatch, ChunkArgumentsAreCheckedBeforeTheyReachTheEffect)
{
    EXPECT_EQ(instance->dispatch(effGetChunk, 0, 0, nullptr), 0);
    char data[4] = {};
    // A negative size becomes 0. The size of 2 to the power 40 is held at the largest 32-bit int,
    // where plain truncation would have given 0. The index picks bank (0) or program (1).
    instance->dispatch(effSetChunk, 0, -5, data);
    instance->dispatch(effSetChunk, 1, intptr_t{1} << 40, data);
    EXPECT_EQ(journal, (std::vector<std::string>{"setChunk 0 bank", "setChunk 2147483647 program"}));
}

TEST_F(KitDispatch, MainsChangedSuspendsAndResumes)
{
    instance->dispatch(effMainsChanged, 0, 1);
    instance->dispatch(effMainsChanged, 0, 0);
    instance->dispatch(effOpen);
    EXPECT_EQ(journal, (std::vector<std::string>{"resume", "suspend", "open"}));
}

TEST_F(KitDispatch, SampleRateAndBlockSizeArriveAsTheHostSendsThem)
{
    // The sample rate travels in opt and the block size in value, so each dispatch leaves the
    // other argument at its default.
    instance->dispatch(effSetSampleRate, 0, 0, nullptr, 96000.0f);
    instance->dispatch(effSetBlockSize, 0, 256);
    EXPECT_EQ(gProbe->getSampleRate(), 96000.0f);
    EXPECT_EQ(gProbe->getBlockSize(), 256);
}

TEST_F(KitDispatch, FixedAnswersOfTheKit)
{
    EXPECT_EQ(instance->dispatch(effGetVstVersion), 2400);
    EXPECT_EQ(instance->dispatch(effGetTailSize), 0);
    EXPECT_EQ(instance->dispatch(effGetPlugCategory), 0);
    EXPECT_EQ(instance->dispatch(effCanBeAutomated, 1), 1);
    char question[] = "bypass";
    EXPECT_EQ(instance->dispatch(effCanDo, 0, 0, question), 0);
    EXPECT_EQ(journal.back(), "canDo bypass");
}

TEST_F(KitDispatch, CallbacksReachTheOperationsWithTheHostsArguments)
{
    AEffect* effect = instance->aeffect();
    float* channels[2] = {};
    double* doubleChannels[2] = {};
    effect->processReplacing(effect, channels, channels, 64);
    effect->processDoubleReplacing(effect, doubleChannels, doubleChannels, 32);
    effect->setParameter(effect, 1, 0.5f);
    // getParameter leaves no line in the journal compared below, so only its answer shows that the
    // call arrived.
    EXPECT_EQ(effect->getParameter(effect, 3), 0.75f);
    EXPECT_EQ(journal, (std::vector<std::string>{"float 64", "double 32", "setParameter 1 0.500000"}));
}

TEST_F(KitDispatch, AutomatedChangeSetsTheParameterFirstAndThenTellsTheHost)
{
    // 0.625 is exact in binary, so both the printed journal line and the float comparison in
    // HostCall match without a tolerance.
    gProbe->setParameterAutomated(1, 0.625f);
    EXPECT_EQ(journal, std::vector<std::string>{"setParameter 1 0.625000"});
    EXPECT_EQ(host.callsOf({audioMasterAutomate}), (std::vector<HostCall>{{audioMasterAutomate, 1, 0, 0.625f}}));
}

TEST_F(KitDispatch, EditGesturesReachTheHostWithTheIndex)
{
    // True comes from the recording host, which answers 1 to both gestures. Index 4 lies beyond
    // the probe's two parameters and is still passed on unchanged.
    EXPECT_TRUE(gProbe->beginEdit(4));
    EXPECT_TRUE(gProbe->endEdit(4));
    EXPECT_EQ(host.callsOf({audioMasterBeginEdit, audioMasterEndEdit}),
              (std::vector<HostCall>{{audioMasterBeginEdit, 4, 0, 0.0f}, {audioMasterEndEdit, 4, 0, 0.0f}}));
}

TEST_F(KitDispatch, SettersRaiseAndLowerTheirFlags)
{
    gProbe->canProcessReplacing(true);
    gProbe->programsAreChunks(true);
    gProbe->canDoubleReplacing(true);
    // Comparing the whole word shows that a setter touches its own bit alone: 4144 here, 4656 once
    // noTail adds 512, and 4624 after programsAreChunks(false) takes 32 away.
    EXPECT_EQ(instance->aeffect()->flags, 16 | 32 | 4096);
    gProbe->noTail(true);
    EXPECT_EQ(instance->aeffect()->flags, 16 | 32 | 512 | 4096);
    gProbe->programsAreChunks(false);
    EXPECT_EQ(instance->aeffect()->flags, 16 | 512 | 4096);
    gProbe->setUniqueID(fourCharacterCode("KtRn"));
    // The first character lands in the highest byte: K is 4B, t is 74, R is 52 and n is 6E.
    EXPECT_EQ(instance->aeffect()->uniqueID, 0x4B74526E);
}

TEST_F(KitDispatch, CloseDeletesTheEffect)
{
    // The journal belongs to the fixture and outlives the effect, so the line written on
    // destruction can still be read. The fixture's own reset then finds nothing left to close.
    instance->close();
    EXPECT_EQ(journal, (std::vector<std::string>{"close", "destroyed"}));
}

}  // namespace
