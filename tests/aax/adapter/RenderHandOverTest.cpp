/*
 * Swaps the effect inside a hosted instance for a spy that logs its calls, then renders blocks and
 * compares the log with the expected calls in their order. The swap happens in the fixture's
 * constructor, before the first render. The log is cleared before each block, so a comparison
 * covers one block. Most tests render a block first, which uses up the initial rate and parameter
 * values.
 */
#include "AdapterInstance.h"

#include "KLVBaseAudioProcessor.h"
#include "KLVTessaruneEffect.h"

#include <memory>
#include <new>

namespace {

// Stands in the processor's field and writes down what the render callback
// hands it.
struct SpyProcessor final : KLVBaseAudioProcessor {
    // The index depends on the kind of call: the block length for process and bypass, the
    // parameter number for parameter, and 0 for rate.
    struct Call {
        std::string what;
        int index;
        double value;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call>* calls;
    int latency = 0;

    explicit SpyProcessor(std::vector<Call>* calls) : calls(calls) {}
    void processFloat(float** in, float** out, int n) override
    {
        calls->push_back({"process", n, 0.0});
        processBypassedFloat(in, out, n);
    }
    void processDouble(double**, double**, int) override {}
    void processBypassedFloat(float** in, float** out, int n) override
    {
        // processFloat also comes through here for its copy. A preceding "process" entry marks
        // that case, so a bypass is logged only when the host side called this directly.
        if (calls->empty() || calls->back().what != "process")
            calls->push_back({"bypass", n, 0.0});
        for (int s = 0; s < n; ++s)
            out[0][s] = in[0][s];
    }
    void processBypassedDouble(double**, double**, int) override {}
    int getLatency() override { return latency; }
    int getTailSize() override { return 0; }
    bool setSampleRate(double rate) override
    {
        calls->push_back({"rate", 0, rate});
        return true;
    }
    void reset() override {}
    bool canProcessFloat() override { return true; }
    bool canProcessDouble() override { return true; }
    void setParameter(int index, double value) override { calls->push_back({"parameter", index, value}); }
    bool getOutputParameter(int, double*) override { return false; }
    double getReservedValue1() override { return 0.0; }
    double getReservedValue2() override { return 0.0; }
};
// The spy is built in the memory that held the effect, so a larger one would write past the end of
// that field.
static_assert(sizeof(SpyProcessor) <= sizeof(KLVTessaruneEffect));

using Call = SpyProcessor::Call;

class RenderHandOver : public AdapterInstance {
protected:
    RenderHandOver()
    {
        void* field = instance->fieldMemory(17);
        // The storage belongs to the instance, so the effect is ended by an explicit destructor
        // call and not by delete. The spy then takes over the same address.
        std::launder(static_cast<KLVTessaruneEffect*>(field))->~KLVTessaruneEffect();
        spy = new (field) SpyProcessor(&calls);
        instance->setSampleRate(48000.0f);
    }
    std::vector<Call> renderBlock(int numSamples = 64)
    {
        calls.clear();
        std::vector<float> left(static_cast<std::size_t>(numSamples), 0.5f), right = left;
        std::vector<float> outLeft(left.size()), outRight(left.size());
        const float* inputs[] = {left.data(), right.data()};
        float* outputs[] = {outLeft.data(), outRight.data()};
        EXPECT_TRUE(instance->render({inputs, outputs, numSamples}));
        return calls;
    }

    std::vector<Call> calls;
    SpyProcessor* spy = nullptr;  // destroyed with the instance
};

TEST_F(RenderHandOver, TheFirstBlockGetsTheRateAndEveryValue)
{
    std::vector<Call> expected = {{"rate", 0, 48000.0}};
    // The expected defaults are narrowed to float because values reach the processor by way of a
    // float. A default such as 0.1 would otherwise fail the exact comparison.
    for (int i = 0; i < kNumParameters; ++i)
        expected.push_back({"parameter", i, static_cast<float>(getParameterDefault(i))});
    expected.push_back({"process", 64, 0.0});
    EXPECT_EQ(renderBlock(), expected);
    EXPECT_EQ(renderBlock(), (std::vector<Call>{{"process", 64, 0.0}}));
}

TEST_F(RenderHandOver, OnlyChangedValuesAndRatesReachTheProcessor)
{
    renderBlock();
    instance->automate(gParameterIds[2], 0.75);
    instance->automate(gParameterIds[5], 0.5);  // unchanged
    EXPECT_EQ(renderBlock(), (std::vector<Call>{{"parameter", 2, 0.75}, {"process", 64, 0.0}}));
    instance->setSampleRate(96000.0f);
    EXPECT_EQ(renderBlock(), (std::vector<Call>{{"rate", 0, 96000.0}, {"process", 64, 0.0}}));
    // An empty block still reaches the processor, with a length of 0.
    EXPECT_EQ(renderBlock(0), (std::vector<Call>{{"process", 0, 0.0}}));
}

TEST_F(RenderHandOver, MasterBypassUsesTheBypassCopy)
{
    renderBlock();
    instance->automate("MasterBypassID", 1.0);
    EXPECT_EQ(renderBlock(), (std::vector<Call>{{"bypass", 64, 0.0}}));
}

TEST_F(RenderHandOver, AOneShotValueIsHandedOverOnce)
{
    renderBlock();
    // The value travels in two steps: the direct-data timer takes it from the master, then the
    // next render hands it to the processor. Both stores hold -1 for an empty slot, so the second
    // block has nothing to pass on.
    master().setParameter(12, 0.25);
    EXPECT_EQ(instance->wakeDirectData(), kAAXSuccess);
    EXPECT_FALSE(master().pendingFlag);
    EXPECT_EQ(master().pendingValues[12], -1.0);
    EXPECT_EQ(renderBlock(), (std::vector<Call>{{"parameter", 12, 0.25}, {"process", 64, 0.0}}));
    EXPECT_EQ(static_cast<float*>(instance->fieldMemory(14))[12], -1.0f);
    EXPECT_EQ(renderBlock(), (std::vector<Call>{{"process", 64, 0.0}}));
}

TEST_F(RenderHandOver, LatencyReachesTheHostThroughTheTimerWhenItChanges)
{
    spy->latency = 64;
    instance->wakeDirectData();
    EXPECT_EQ(instance->numLatencyReports(), 0);  // nothing rendered yet: -1 is not sent
    // The block picks up the latency and the following wake sends it. The last wake finds 64 again
    // and sends nothing, so the count stays at 1.
    renderBlock();
    instance->wakeDirectData();
    EXPECT_EQ(instance->signalLatency(), 64);
    instance->wakeDirectData();
    EXPECT_EQ(instance->numLatencyReports(), 1);
}

TEST_F(RenderHandOver, TapsAreOnlyRaisedAndThePublishedOnesLeftAlone)
{
    renderBlock();
    instance->clearMeterPeaks();
    // Tap 0 starts above the block's peak of 0.5 and keeps 0.8, while tap 1 is raised to 0.5. Tap
    // 2 must come back exactly as it was set.
    instance->setMeterTap(0, 0.8f);
    instance->setMeterTap(2, 0.77f);
    renderBlock();  // input and output peak 0.5
    EXPECT_EQ(instance->meterPeak(0), 0.8f);
    EXPECT_EQ(instance->meterPeak(1), 0.5f);
    EXPECT_EQ(instance->meterPeak(2), 0.77f);
}

}  // namespace
