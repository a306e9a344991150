/*
 * Checks that audio rendered through a host instance equals, sample for sample, what a directly
 * driven processor gives, for mono, stereo and mono in to stereo out. Where the two are compared,
 * settle() first gives both the same rate and parameters, then both get the same seeded noise in
 * the same blocks and order. The processor carries state from block to block, so a block rendered
 * on one side only would spoil later comparisons. The last test compares instances with instances
 * instead.
 */
#include "AAXLoadedPlugIn.h"
#include "AAXTestAudio.h"
#include "AAX_IEffectParameters.h"
#include "KLVTessaruneEffect.h"
#include "ScopedConfigHome.h"

#include <gtest/gtest.h>

namespace {

constexpr int kBlockSize = 256;

// The processor driven directly, as the render callbacks drive it: rate and
// values before the first block, then blocks with the same channel pointers.
class ReferenceProcessor {
public:
    ReferenceProcessor(int numInputs, int numOutputs) : numInputs(numInputs), numOutputs(numOutputs) {}

    void setSampleRate(double rate) { effect.setSampleRate(rate); }
    void setParameter(int index, double value) { effect.setParameter(index, static_cast<float>(value)); }
    Channels render(const Channels& input, bool bypassed = false)
    {
        const int numSamples = static_cast<int>(input.front().size());
        Channels output(static_cast<std::size_t>(numOutputs), std::vector<float>(static_cast<std::size_t>(numSamples)));
        // Splits the input exactly as renderThrough() does with kBlockSize: 1041 samples give four
        // blocks of 256 and one of 17.
        for (int at = 0; at < numSamples; at += kBlockSize) {
            const int n = std::min(kBlockSize, numSamples - at);
            // Two entries are the limit for the channel counts. In a mono layout the second entry
            // stays null.
            float* inputs[2] = {};
            float* outputs[2] = {};
            // The cast drops const from the caller's samples, which are handed over without a
            // copy.
            for (int c = 0; c < numInputs; ++c)
                inputs[c] = const_cast<float*>(input[c].data()) + at;
            for (int c = 0; c < numOutputs; ++c)
                outputs[c] = output[c].data() + at;
            bypassed ? effect.processBypassedFloat(inputs, outputs, n) : effect.processFloat(inputs, outputs, n);
        }
        return output;
    }

private:
    int numInputs, numOutputs;
    KLVTessaruneEffect effect;
};

// The channel counts must be those of the configuration, since the reference processor is built
// from them and the noise is made for them.
struct Layout {
    const char* name;
    int configuration;
    int inputs, outputs;
};

class AAXRender : public testing::TestWithParam<Layout> {
protected:
    // Declared before the instance, so the test's own configuration folder is in place when the
    // instance is made and outlives it.
    ScopedConfigHome home;
    // May be null when creation failed, so each test asserts it before using it.
    std::unique_ptr<AAXHostInstance> instance = makeAAXInstance(GetParam().configuration);
    ReferenceProcessor reference{GetParam().inputs, GetParam().outputs};

    // The position in this list is the processor's parameter index; the text is the host's
    // identifier for the same parameter.
    static constexpr std::pair<const char*, double> kSettings[] = {
        {"0: Output", 0.6}, {"1: Mix", 0.5}, {"2: Decay", 0.7}, {"3: Damp", 0.3},
        {"4: Transpose", 0.6}, {"5: Tune", 0.65}, {"6: Detune", 0.4},
    };

    void settle(double rate)
    {
        instance->setSampleRate(static_cast<float>(rate));
        reference.setSampleRate(rate);
        for (int i = 0; i < 7; ++i) {
            ASSERT_EQ(instance->automate(kSettings[i].first, kSettings[i].second), kAAXSuccess);
            reference.setParameter(i, kSettings[i].second);
        }
        // Parameter 7 is not in kSettings and is set on the reference only. The instance keeps its
        // starting value, which has to mean the same as 0.0 for the outputs to match.
        reference.setParameter(7, 0.0);
    }
};

TEST_P(AAXRender, AudioEqualsTheProcessorsOwnOutput)
{
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->numInputs(), GetParam().inputs);
    EXPECT_EQ(instance->numOutputs(), GetParam().outputs);
    settle(48000.0);
    // The extra 17 samples make the last block a short one.
    const Channels input = noiseChannels(GetParam().inputs, 4 * kBlockSize + 17, 7);
    const Channels output = renderThrough(*instance, input, kBlockSize);
    EXPECT_EQ(output, reference.render(input));
    // Two silent outputs would be equal too, so the last channel must hold some sound.
    EXPECT_GT(peakOf(output.back()), 0.0f);
}

TEST_P(AAXRender, ASampleRateChangeReachesTheProcessorBeforeTheNextBlock)
{
    ASSERT_TRUE(instance);
    settle(44100.0);
    const Channels first = noiseChannels(GetParam().inputs, 2 * kBlockSize, 3);
    ASSERT_EQ(renderThrough(*instance, first, kBlockSize), reference.render(first));

    // Changed between blocks on both sides, while both still hold the state left by the first
    // noise.
    instance->setSampleRate(96000.0f);
    reference.setSampleRate(96000.0);
    const Channels second = noiseChannels(GetParam().inputs, 3 * kBlockSize, 4);
    EXPECT_EQ(renderThrough(*instance, second, kBlockSize), reference.render(second));
}

TEST_P(AAXRender, MasterBypassCopiesTheInputAndTheMetersStillShowIt)
{
    ASSERT_TRUE(instance);
    settle(48000.0);
    ASSERT_EQ(instance->automate("MasterBypassID", 1.0), kAAXSuccess);
    const Channels input = noiseChannels(GetParam().inputs, 2 * kBlockSize, 11);
    const Channels output = renderThrough(*instance, input, kBlockSize);
    // With one input and two outputs, min(1, 0) picks input 0 for output 1, so both outputs repeat
    // the single input.
    for (int c = 0; c < GetParam().outputs; ++c)
        EXPECT_EQ(output[c], input[std::min(c, GetParam().inputs - 1)]) << c;
    // The expected peaks are taken over all 512 samples, so the meter has to keep the highest
    // value of both blocks, not just of the last.
    EXPECT_EQ(instance->meterPeak(0), peakOf(input[0]));
    EXPECT_EQ(instance->meterPeak(1), peakOf(output[0]));

    // Bypass off again: the reverb's own output, from where the processor stood.
    ASSERT_EQ(instance->automate("MasterBypassID", 0.0), kAAXSuccess);
    const Channels later = noiseChannels(GetParam().inputs, kBlockSize, 12);
    // Result unused: the reference goes through the same bypassed input so that its state moves on
    // as the instance's did. Without this the next comparison would start from different states.
    reference.render(input, true);
    EXPECT_EQ(renderThrough(*instance, later, kBlockSize), reference.render(later));
}

TEST_P(AAXRender, MetersShowChannelZeroOnly)
{
    ASSERT_TRUE(instance);
    settle(48000.0);
    // Noise within 0.25 becomes up to 0.75 on channel 1, so a meter that also took in the second
    // channel would show a higher peak.
    Channels input = noiseChannels(GetParam().inputs, kBlockSize, 5, 0.25f);
    if (GetParam().inputs == 2)
        for (float& s : input[1])
            s *= 3.0f;  // louder, and not metered
    const Channels output = renderThrough(*instance, input, kBlockSize);
    EXPECT_EQ(instance->meterPeak(0), peakOf(input[0]));
    EXPECT_EQ(instance->meterPeak(1), peakOf(output[0]));
    for (int meter = 2; meter < instance->numMeters(); ++meter)
        EXPECT_EQ(instance->meterPeak(meter), 0.0f) << meter;
}

TEST_P(AAXRender, LatencyZeroIsNotReportedAgain)
{
    ASSERT_TRUE(instance);
    // Idling once before and once after the first block covers both states of the field: -1 at
    // first, then 0. Neither may lead to a report, because the latency is already 0.
    instance->idle();  // before the first block the latency field holds -1
    renderThrough(*instance, noiseChannels(GetParam().inputs, kBlockSize, 1), kBlockSize);
    instance->idle();
    EXPECT_EQ(*static_cast<int32_t*>(instance->fieldMemory(15)), 0);
    EXPECT_EQ(instance->signalLatency(), 0);
    EXPECT_EQ(instance->numLatencyReports(), 0);
}

TEST_P(AAXRender, InstancesRenderedInOneCallStayApart)
{
    ASSERT_TRUE(instance);
    auto other = makeAAXInstance(GetParam().configuration);
    ASSERT_TRUE(other);
    // A different decay and different noise make the two results differ, so swapped state or
    // swapped buffers would show.
    ASSERT_EQ(other->automate("2: Decay", 0.9), kAAXSuccess);
    const Channels a = noiseChannels(GetParam().inputs, kBlockSize, 21);
    const Channels b = noiseChannels(GetParam().inputs, kBlockSize, 22);
    Channels outA(GetParam().outputs, std::vector<float>(kBlockSize));
    Channels outB = outA;
    // The pointer type follows the constness of the channels: const float* for the inputs, float*
    // for the outputs.
    auto pointers = [](auto& channels) {
        std::vector<std::remove_cvref_t<decltype(channels[0].data())>> p;
        for (auto& c : channels)
            p.push_back(c.data());
        return p;
    };
    const auto inA = pointers(a), inB = pointers(b);
    const auto oA = pointers(outA), oB = pointers(outB);
    std::vector<const float*> cinA(inA.begin(), inA.end()), cinB(inB.begin(), inB.end());
    AAXHostInstance* both[] = {instance.get(), other.get()};
    const AAXHostInstance::Block blocks[] = {{cinA.data(), oA.data(), kBlockSize}, {cinB.data(), oB.data(), kBlockSize}};
    ASSERT_TRUE(AAXHostInstance::renderTogether(both, blocks));

    // Fresh instances serve as the measure here because settle() is not called: rate and untouched
    // parameters are whatever a new instance starts with.
    auto aloneA = makeAAXInstance(GetParam().configuration);
    auto aloneB = makeAAXInstance(GetParam().configuration);
    ASSERT_EQ(aloneB->automate("2: Decay", 0.9), kAAXSuccess);
    EXPECT_EQ(outA, renderThrough(*aloneA, a, kBlockSize));
    EXPECT_EQ(outB, renderThrough(*aloneB, b, kBlockSize));
}

INSTANTIATE_TEST_SUITE_P(Layouts, AAXRender,
                         testing::Values(Layout{"Mono", kMono, 1, 1}, Layout{"Stereo", kStereo, 2, 2},
                                         Layout{"MonoToStereo", kMonoToStereo, 1, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
