// An input sample that is NaN, infinite or of the input bound's size or
// more is taken as 0: the output is, to the last bit, what the same input
// with a 0 there gives, wherever the sample falls in the loops that stage the
// input (four frames, two, or the odd one at a block's end), on either
// channel, with the widest lanes and the pairs, bypassed or not. A huge
// sample below the bound is a number like any other, and no input below it,
// however long, makes anything overflow at the settings where the lines and
// the output grow most.
#include "KLVParameterTable.h"
#include "KLVTessaruneEffect.h"
#include "LiteralTessarune.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <limits>
#include <random>
#include <sstream>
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

template <typename Sample> std::string describe(Sample value)
{
    std::ostringstream text;
    text << std::setprecision(std::numeric_limits<Sample>::max_digits10) << value;
    return text.str();
}

// The smallest sample of the type whose size is not below the input bound,
// and the largest below it.
template <typename Sample> Sample firstAtBound()
{
    const double bound = KLVTessaruneEffect::inputBound<Sample>();
    const Sample near = static_cast<Sample>(bound);
    return static_cast<double>(near) < bound ? std::nextafter(near, std::numeric_limits<Sample>::infinity()) : near;
}

template <typename Sample> Sample lastBelowBound()
{
    return std::nextafter(firstAtBound<Sample>(), Sample(0));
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
    using Limits = std::numeric_limits<Sample>;
    const Sample atBound = firstAtBound<Sample>();
    const Sample badValues[] = {Limits::quiet_NaN(), Limits::infinity(), -Limits::infinity(),
                                atBound,             -atBound,           std::nextafter(atBound, Limits::infinity()),
                                Limits::max(),       -Limits::max()};
    const Stereo<Sample> signal = noise<Sample>(11);
    for (Sample bad : badValues) {
        for (int frame : {1, 5, 6}) {
            for (Side side : {Side::Left, Side::Right, Side::Both}) {
                SCOPED_TRACE(describe(bad) + " at frame " + std::to_string(frame) + " on side " +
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

// 1e30 and the largest samples below the bound in a float or a double, in
// the four, the two or the odd frame at a block's end: the same samples as
// the reverb written out step by step.
template <typename Sample> void expectLikeTheLiteralSteps(KLVTessaruneEffect::Lanes lanes)
{
    for (Sample value : {static_cast<Sample>(1e30), lastBelowBound<Sample>(), -lastBelowBound<Sample>()}) {
        for (int frame : {1, 5, 6}) {
            SCOPED_TRACE(describe(value) + " at frame " + std::to_string(frame));
            Stereo<Sample> impulse(kFrames);
            put(impulse, frame, Side::Both, value);
            KLVTessaruneEffect effect(lanes);
            LiteralTessarune literal;
            const Stereo<Sample> got = render(effect, false, impulse);
            const Stereo<Sample> expected = render(literal, false, impulse);
            EXPECT_EQ(got.left, expected.left);
            EXPECT_EQ(got.right, expected.right);
            // Still ringing.
            EXPECT_GT(std::fabs(static_cast<double>(got.left[kFrames - 1])), std::fabs(value) * 1e-10);
        }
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

// The bound's premise: at any settings in 0..1 the lines' feedback is at
// most what it is at Decay 1 and the top transpose, and below 1.
TEST(TessaruneInputBound, FeedbackIsLargestAtTheLongestDecayAndTheTopTranspose)
{
    KLVTessaruneEffect effect;
    effect.setParameter(kParamDecay, 1.0);
    effect.setParameter(kParamTranspose, 1.0);
    const double largest = effect.getFeedback();
    EXPECT_LT(largest, 1.0);
    for (int step = 0; step <= 48; ++step) {
        effect.setParameter(kParamTranspose, step / 48.0);
        for (int tenth = 0; tenth <= 10; ++tenth) {
            effect.setParameter(kParamDecay, tenth / 10.0);
            EXPECT_LE(effect.getFeedback(), largest) << "transpose step " << step << ", decay " << tenth / 10.0;
        }
    }
}

// The worst input below the bound at the settings where everything grows
// most (Decay 1, Damp 0, the top transpose, Output 1, Mix 1): the largest
// sample below the bound on both channels, held 20 s, so that the slowest
// line nears its limit of 1 / (1 - feedback) times the input, then the same
// below 0 as long, then silence. With one output both sides are added before
// they are halved. Nothing overflows, and the output gets beyond a fifth of
// the largest number (with one output the sum before the halving beyond two
// fifths): the derivation leaves no wide margin.
template <typename Sample> void expectWorstInputStaysFinite(KLVTessaruneEffect::Lanes lanes, bool oneOutput)
{
    constexpr double kRate = 44100.0;
    constexpr int kBlock = 512;
    constexpr int kHalf = static_cast<int>(20.0 * kRate) / kBlock * kBlock;
    constexpr int kSilence = static_cast<int>(kRate) / kBlock * kBlock;
    KLVTessaruneEffect effect(lanes);
    effect.setSampleRate(kRate);
    effect.setParameter(kParamDecay, 1.0);
    effect.setParameter(kParamDamp, 0.0);
    effect.setParameter(kParamTranspose, 1.0);
    effect.setParameter(kParamOutput, 1.0);
    effect.setParameter(kParamMix, 1.0);
    const Sample level = lastBelowBound<Sample>();
    std::vector<Sample> in(kBlock), left(kBlock), right(kBlock);
    Sample* inputs[2] = {in.data(), in.data()};
    Sample* outputs[2] = {left.data(), oneOutput ? nullptr : right.data()};
    double peak = 0.0;
    long nonFinite = 0;
    for (int at = 0; at < 2 * kHalf + kSilence; at += kBlock) {
        std::fill(in.begin(), in.end(), at < kHalf ? level : at < 2 * kHalf ? -level : Sample(0));
        if constexpr (std::is_same_v<Sample, float>)
            effect.processFloat(inputs, outputs, kBlock);
        else
            effect.processDouble(inputs, outputs, kBlock);
        for (int i = 0; i < kBlock; ++i) {
            for (Sample out : {left[i], oneOutput ? left[i] : right[i]}) {
                nonFinite += !std::isfinite(out);
                peak = std::max(peak, std::fabs(static_cast<double>(out)));
            }
        }
    }
    EXPECT_EQ(nonFinite, 0);
    EXPECT_GT(peak, std::numeric_limits<Sample>::max() / 5.0);
}

TEST(TessaruneInputBound, TheWorstInputBelowItOverflowsNothing)
{
    for (auto lanes : {KLVTessaruneEffect::Lanes::Widest, KLVTessaruneEffect::Lanes::Pairs}) {
        for (bool oneOutput : {false, true}) {
            SCOPED_TRACE(std::string(lanes == KLVTessaruneEffect::Lanes::Pairs ? "pairs" : "widest") +
                         (oneOutput ? ", one output" : ", two outputs"));
            expectWorstInputStaysFinite<float>(lanes, oneOutput);
            expectWorstInputStaysFinite<double>(lanes, oneOutput);
        }
    }
}

}  // namespace
