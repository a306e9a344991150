// Audio through the ABI is the processor's own audio: the adapter adds
// nothing, drops nothing and hands changed values over before their block.
#include "PluginFixture.h"

#include "KLVTessaruneEffect.h"

#include <cmath>
#include <random>
#include <vector>

namespace {

// 48 blocks of 256 frames make 12288 frames, about a quarter of a second at this rate. The block
// numbers in kChanges must stay below kBlocks, or render never reaches them.
constexpr float kRate = 48000.0f;
constexpr int kBlock = 256;
constexpr int kBlocks = 48;

template <typename Sample> struct Stereo {
    std::vector<Sample> left, right;
    explicit Stereo(int frames) : left(frames), right(frames) {}
    // Points into the vector, so the pointer holds only while this object lives and its vectors
    // keep their size. Any c other than 0 selects the right channel.
    Sample* channel(int c, int at) { return (c ? right.data() : left.data()) + at; }
};

// Fills the first quarter with noise and leaves the rest at zero, so that the later blocks carry
// what the effect lets ring on. The fixed seed gives the same signal in each run.
template <typename Sample> Stereo<Sample> noiseBurst(int frames)
{
    Stereo<Sample> signal(frames);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> sample(-0.5, 0.5);
    for (int i = 0; i < frames / 4; ++i) {
        signal.left[i] = static_cast<Sample>(sample(random));
        signal.right[i] = static_cast<Sample>(sample(random));
    }
    return signal;
}

// A change the host makes before block `block`.
struct Change {
    int block;
    int32_t index;
    float value;
};

// Three changes come before the first block. The one at block 12 falls where the noise has just
// ended (12288 / 4 = 3072 frames = 12 blocks), so it and the later ones act on the decaying sound.
const Change kChanges[] = {{0, 2, 0.8f}, {0, 3, 0.1f}, {0, 6, 0.4f}, {12, 4, 0.75f}, {20, 1, 0.6f}, {30, 5, 0.2f}};

// Runs the blocks of `input` through `process`, making the changes with
// `set` before the block they belong to.
template <typename Sample, typename Set, typename Process>
Stereo<Sample> render(Stereo<Sample> input, Set set, Process process)
{
    // The input was taken by value because the process functions want non-const channel pointers,
    // while the caller needs its signal unchanged for the second rendering.
    Stereo<Sample> output(kBlock * kBlocks);
    for (int block = 0; block < kBlocks; ++block) {
        for (const Change& change : kChanges) {
            if (change.block == block)
                set(change.index, change.value);
        }
        // Block 12, for example, starts at frame 3072 of both signals.
        const int at = block * kBlock;
        Sample* in[2] = {input.channel(0, at), input.channel(1, at)};
        Sample* out[2] = {output.channel(0, at), output.channel(1, at)};
        process(in, out);
    }
    return output;
}

template <typename Sample> Stereo<Sample> renderThroughPlugin(PluginInstance& instance, Stereo<Sample> input)
{
    // Sample rate and block size are set before the mains go on, and the mains before the first
    // block. renderDirectly mirrors this with setSampleRate followed by reset.
    instance.dispatch(effSetSampleRate, 0, 0, nullptr, kRate);
    instance.dispatch(effSetBlockSize, 0, kBlock);
    instance.dispatch(effMainsChanged, 0, 1);
    AEffect* effect = instance.aeffect();
    return render(
        input, [&](int32_t index, float value) { instance.setParameter(index, value); },
        [&](Sample** in, Sample** out) {
            // The branch is chosen at compile time. The other one has to be discarded, since a
            // double** does not convert to the float** that processReplacing takes, nor the other
            // way round.
            if constexpr (sizeof(Sample) == sizeof(float))
                effect->processReplacing(effect, in, out, kBlock);
            else
                effect->processDoubleReplacing(effect, in, out, kBlock);
        });
}

// The reference rendering: a new processor without the adapter gets the same input and the same
// float values before the same blocks.
template <typename Sample> Stereo<Sample> renderDirectly(Stereo<Sample> input)
{
    KLVTessaruneEffect effect;
    effect.setSampleRate(kRate);
    effect.reset();
    return render(
        input, [&](int32_t index, float value) { effect.setParameter(index, value); },
        [&](Sample** in, Sample** out) {
            if constexpr (sizeof(Sample) == sizeof(float))
                effect.processFloat(in, out, kBlock);
            else
                effect.processDouble(in, out, kBlock);
        });
}

template <typename Sample> void expectSameAudio(PluginInstance& instance)
{
    const Stereo<Sample> input = noiseBurst<Sample>(kBlock * kBlocks);
    const Stereo<Sample> viaPlugin = renderThroughPlugin(instance, input);
    const Stereo<Sample> direct = renderDirectly(input);
    // Compared sample by sample without a tolerance. A value handed over one block late or a block
    // processed twice would already make the vectors differ.
    EXPECT_EQ(viaPlugin.left, direct.left);
    EXPECT_EQ(viaPlugin.right, direct.right);
    double energy = 0.0;
    for (Sample s : viaPlugin.left)
        energy += static_cast<double>(s) * s;
    EXPECT_GT(energy, 1.0);  // the comparison is of sound, not of silence
}

using PluginAudio = PluginFixture;

TEST_F(PluginAudio, FloatAudioIsTheProcessorsOwn)
{
    expectSameAudio<float>(*instance);
}

TEST_F(PluginAudio, DoubleAudioIsTheProcessorsOwn)
{
    // Runs the same comparison through processDoubleReplacing and processDouble, with noise that
    // is never rounded to float.
    expectSameAudio<double>(*instance);
}

}  // namespace
