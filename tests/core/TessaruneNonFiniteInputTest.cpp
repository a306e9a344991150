// An input sample that is NaN or infinite is taken as 0: the output is, to
// the last bit, what the same input with a 0 there gives, wherever the sample
// falls in the loops that stage the input (four frames, two, or the odd one
// at a block's end), on either channel, with the widest lanes and the pairs,
// bypassed or not. A huge finite sample is a number like any other.
#include "KLVParameterTable.h"
#include "KLVTessaruneEffect.h"
#include "LiteralTessarune.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

namespace {

constexpr int kFirstBlock = 7;  // frames 0..3 four at a time, 4..5 two, 6 alone
constexpr int kFrames = 3000;

enum class Side { Left, Right, Both };

template <typename Sample> struct Stereo {
    std::vector<Sample> left, right;
    explicit Stereo(int n) : left(n), right(n) {}
};

template <typename Sample> Stereo<Sample> noise(unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> sample(-0.5, 0.5);
    Stereo<Sample> signal(kFrames);
    for (int i = 0; i < kFrames; ++i) {
        signal.left[i] = static_cast<Sample>(sample(random));
        signal.right[i] = static_cast<Sample>(sample(random));
    }
    return signal;
}

template <typename Sample> void put(Stereo<Sample>& signal, int frame, Side side, Sample value)
{
    if (side != Side::Right)
        signal.left[frame] = value;
    if (side != Side::Left)
        signal.right[frame] = value;
}

// A short first block, then the rest in one.
template <typename Sample, typename Processor>
Stereo<Sample> render(Processor& effect, bool bypassed, Stereo<Sample> input)
{
    effect.setParameter(kParamMix, 0.6);
    effect.setParameter(kParamBypass, bypassed ? 1.0 : 0.0);
    Stereo<Sample> output(kFrames);
    for (int at : {0, kFirstBlock}) {
        Sample* inputs[2] = {input.left.data() + at, input.right.data() + at};
        Sample* outputs[2] = {output.left.data() + at, output.right.data() + at};
        const int count = at == 0 ? kFirstBlock : kFrames - kFirstBlock;
        if constexpr (std::is_same_v<Processor, LiteralTessarune>)
            effect.process(inputs, outputs, count);
        else if constexpr (std::is_same_v<Sample, float>)
            effect.processFloat(inputs, outputs, count);
        else
            effect.processDouble(inputs, outputs, count);
    }
    return output;
}

template <typename Sample> void expectTakenAsZero(KLVTessaruneEffect::Lanes lanes, bool bypassed)
{
    const Sample badValues[] = {std::numeric_limits<Sample>::quiet_NaN(), std::numeric_limits<Sample>::infinity(),
                                -std::numeric_limits<Sample>::infinity()};
    const Stereo<Sample> signal = noise<Sample>(11);
    for (Sample bad : badValues) {
        for (int frame : {1, 5, 6}) {
            for (Side side : {Side::Left, Side::Right, Side::Both}) {
                SCOPED_TRACE(std::to_string(bad) + " at frame " + std::to_string(frame) + " on side " +
                             std::to_string(static_cast<int>(side)));
                Stereo<Sample> withBad = signal, withZero = signal;
                put(withBad, frame, side, bad);
                put(withZero, frame, side, Sample(0));
                KLVTessaruneEffect effect(lanes), reference(lanes);
                const Stereo<Sample> got = render(effect, bypassed, withBad);
                const Stereo<Sample> expected = render(reference, bypassed, withZero);
                EXPECT_EQ(got.left, expected.left);
                EXPECT_EQ(got.right, expected.right);
            }
        }
    }
}

TEST(TessaruneNonFiniteInput, IsTakenAsZeroInEveryStagingLoop)
{
    for (auto lanes : {KLVTessaruneEffect::Lanes::Widest, KLVTessaruneEffect::Lanes::Pairs}) {
        for (bool bypassed : {false, true}) {
            SCOPED_TRACE(std::string(lanes == KLVTessaruneEffect::Lanes::Pairs ? "pairs" : "widest") +
                         (bypassed ? ", bypassed" : ""));
            expectTakenAsZero<float>(lanes, bypassed);
            expectTakenAsZero<double>(lanes, bypassed);
        }
    }
}

// 1e30 in a float or a double, as it stands or in the odd frame at a
// block's end: the same samples as the reverb written out step by step.
template <typename Sample> void expectLikeTheLiteralSteps(KLVTessaruneEffect::Lanes lanes)
{
    for (int frame : {1, 6}) {
        SCOPED_TRACE("1e30 at frame " + std::to_string(frame));
        Stereo<Sample> impulse(kFrames);
        put(impulse, frame, Side::Both, static_cast<Sample>(1e30));
        KLVTessaruneEffect effect(lanes);
        LiteralTessarune literal;
        const Stereo<Sample> got = render(effect, false, impulse);
        const Stereo<Sample> expected = render(literal, false, impulse);
        EXPECT_EQ(got.left, expected.left);
        EXPECT_EQ(got.right, expected.right);
        EXPECT_GT(std::fabs(static_cast<double>(got.left[kFrames - 1])), 1e20);  // still ringing
    }
}

TEST(TessaruneHugeFiniteInput, RingsAsTheLiteralStepsDo)
{
    for (auto lanes : {KLVTessaruneEffect::Lanes::Widest, KLVTessaruneEffect::Lanes::Pairs}) {
        SCOPED_TRACE(lanes == KLVTessaruneEffect::Lanes::Pairs ? "pairs" : "widest");
        expectLikeTheLiteralSteps<float>(lanes);
        expectLikeTheLiteralSteps<double>(lanes);
    }
}

}  // namespace
