/*
 * Drives the reverb effect through its public calls and compares the samples and getters with
 * closed formulas, or with a second instance brought to the same state. noise supplies repeatable
 * input and run pushes it through processDouble as a single block. An effect keeps its lines,
 * filters and glides between calls, so tests create fresh instances where history would matter and
 * make successive calls where it is the subject. Comparisons are exact where both sides take the
 * same arithmetic path, and carry a small tolerance where rounding or the tiny alternating offset
 * can differ.
 */
#include "KLVParameterTable.h"
#include "KLVTessaruneEffect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct Stereo {
    std::vector<double> left, right;
    explicit Stereo(int n, double value = 0.0) : left(n, value), right(n, value) {}
};

// The same seed gives the same signal. Left and right are drawn in turn from one generator, so a
// longer signal begins with the samples of a shorter one.
Stereo noise(int n, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> sample(-0.5, 0.5);
    Stereo signal(n);
    for (int i = 0; i < n; ++i) {
        signal.left[i] = sample(random);
        signal.right[i] = sample(random);
    }
    return signal;
}

// Takes the input by value because processDouble wants pointers to non-const samples. The effect's
// state carries on from earlier calls, but the whole signal is one block, so the alternating
// offset starts positive at its first sample.
Stereo run(KLVTessaruneEffect& effect, Stereo input)
{
    Stereo output(static_cast<int>(input.left.size()));
    double* inputs[2] = {input.left.data(), input.right.data()};
    double* outputs[2] = {output.left.data(), output.right.data()};
    effect.processDouble(inputs, outputs, static_cast<int>(input.left.size()));
    return output;
}

TEST(TessaruneEffect, AnswersItsFixedQuestions)
{
    KLVTessaruneEffect effect;
    EXPECT_EQ(effect.getLatency(), 0);
    // Ten seconds at the initial rate of 44100; the sample rate test finds 480000 after a change
    // to 48000.
    EXPECT_EQ(effect.getTailSize(), 441000);
    EXPECT_TRUE(effect.canProcessFloat());
    EXPECT_TRUE(effect.canProcessDouble());
    double value = 42.0;
    // A false answer must also leave the caller's variable alone.
    EXPECT_FALSE(effect.getOutputParameter(0, &value));
    EXPECT_EQ(value, 42.0);
    EXPECT_EQ(effect.getReservedValue1(), 0.0);
    EXPECT_EQ(effect.getReservedValue2(), 0.0);
}

TEST(TessaruneEffect, ImpulseComesBackOnTheRightAt232AndOnTheLeftAt245)
{
    KLVTessaruneEffect effect;
    ASSERT_TRUE(effect.setSampleRate(48000.0));
    effect.reset();
    Stereo impulse(400);
    impulse.left[0] = impulse.right[0] = 1.0;
    const Stereo out = run(effect, impulse);

    const double dryGain = (1.0 - 0.25) * 1.0;  // (1 - mix) * gain with the defaults
    EXPECT_NEAR(out.left[0], dryGain, 1e-8);
    EXPECT_NEAR(out.right[0], dryGain, 1e-8);
    // The tolerance of 1e-8 leaves room for the offset of 1e-9 that the effect adds to its input.
    for (int i = 1; i < 232; ++i) {
        ASSERT_NEAR(out.left[i], 0.0, 1e-8) << i;
        ASSERT_NEAR(out.right[i], 0.0, 1e-8) << i;
    }
    EXPECT_GT(std::fabs(out.right[232]), 1e-3);
    for (int i = 232; i < 245; ++i)
        ASSERT_NEAR(out.left[i], 0.0, 1e-8) << i;
    EXPECT_GT(std::fabs(out.left[245]), 1e-3);
}

TEST(TessaruneEffect, MixZeroGivesTheDrySignalTimesTheGain)
{
    KLVTessaruneEffect effect;
    effect.setParameter(kParamMix, 0.0);
    effect.setParameter(kParamOutput, 0.75);
    const Stereo in = noise(3000, 3);
    const Stereo out = run(effect, in);
    const double gain = 4.0 * 0.75 * 0.75;
    // The offset is part of the dry path, so the exact comparison has to follow its sign from the
    // first sample of the block. With mix at zero the wet sum drops out without rounding.
    double offset = 1e-9;
    for (int i = 0; i < 3000; ++i, offset = -offset) {
        ASSERT_EQ(out.left[i], (in.left[i] + offset) * gain) << i;
        ASSERT_EQ(out.right[i], (in.right[i] + offset) * gain) << i;
    }
}

TEST(TessaruneEffect, BypassPassesTheInputAndLetsTheTailRingOut)
{
    KLVTessaruneEffect withInput;
    Stereo hit(2000);
    hit.left[0] = hit.right[0] = 1.0;
    // Both instances get the same hit, so their lines hold the same tail when bypass is switched
    // on. From there the input no longer enters the lines, which lets the two outputs be
    // subtracted.
    run(withInput, hit);
    withInput.setParameter(kParamBypass, 1.0);

    KLVTessaruneEffect silent;
    run(silent, hit);
    silent.setParameter(kParamBypass, 1.0);

    // From the same state, what the input adds while bypassed is only its dry part.
    const Stereo in = noise(20000, 4);
    const Stereo out = run(withInput, in);
    const Stereo tail = run(silent, Stereo(20000));
    for (int i = 0; i < 20000; ++i) {
        // The dry share is 0.75 because bypass leaves the default mix of 0.25 and the default gain
        // of 1 in force.
        ASSERT_NEAR(out.left[i] - tail.left[i], in.left[i] * (1.0 - 0.25), 1e-12) << i;
        ASSERT_NEAR(out.right[i] - tail.right[i], in.right[i] * (1.0 - 0.25), 1e-12) << i;
    }
    auto energy = [&](int from, int to) {
        double sum = 0.0;
        for (int i = from; i < to; ++i)
            sum += tail.left[i] * tail.left[i] + tail.right[i] * tail.right[i];
        return sum;
    };
    EXPECT_GT(energy(0, 2000), 1e-6) << "the tail keeps sounding";
    EXPECT_LT(energy(18000, 20000), energy(0, 2000)) << "and decays";
}

TEST(TessaruneEffect, NullSecondChannelsStandForTheFirstAndSumToOneOutput)
{
    const Stereo in = noise(5000, 5);
    KLVTessaruneEffect monoIn, bothIn, oneOut, twoOut;
    std::vector<double> a0(5000), a1(5000), b0(5000), b1(5000), mono(5000), shared(5000);

    double* left[2] = {const_cast<double*>(in.left.data()), nullptr};
    double* leftTwice[2] = {const_cast<double*>(in.left.data()), const_cast<double*>(in.left.data())};
    double* outA[2] = {a0.data(), a1.data()};
    double* outB[2] = {b0.data(), b1.data()};
    // A null second input and the first pointer given twice must take the same path, hence the
    // exact comparison of both channels.
    monoIn.processDouble(left, outA, 5000);
    bothIn.processDouble(leftTwice, outB, 5000);
    EXPECT_EQ(a0, b0);
    EXPECT_EQ(a1, b1);

    double* stereoIn[2] = {const_cast<double*>(in.left.data()), const_cast<double*>(in.right.data())};
    double* monoOut[2] = {mono.data(), nullptr};
    oneOut.processDouble(stereoIn, monoOut, 5000);
    const Stereo stereo = run(twoOut, in);
    // One-output mode averages the two sides before the cast, whereas stereo holds each side
    // already scaled; the order of rounding differs, so the match is not asked to the bit.
    for (int i = 0; i < 5000; ++i)
        ASSERT_NEAR(mono[i], (stereo.left[i] + stereo.right[i]) * 0.5, 1e-12) << i;

    KLVTessaruneEffect sharedOut;
    double* sameOut[2] = {shared.data(), shared.data()};
    sharedOut.processDouble(stereoIn, sameOut, 5000);
    EXPECT_EQ(shared, mono) << "an output pointer equal to the first is one-output mode too";
}

TEST(TessaruneEffect, CountsOfZeroOrLessTouchNothing)
{
    KLVTessaruneEffect touched, fresh;
    // All four processing calls run on the same instance, so any state that one of them moved
    // would remain for the comparison below.
    for (int count : {0, -1, -512}) {
        float fin[4] = {1, 2, 3, 4}, fout[4] = {9, 9, 9, 9};
        double din[4] = {1, 2, 3, 4}, dout[4] = {9, 9, 9, 9};
        float* fi[2] = {fin, fin};
        float* fo[2] = {fout, fout};
        double* di[2] = {din, din};
        double* dO[2] = {dout, dout};
        touched.processFloat(fi, fo, count);
        touched.processDouble(di, dO, count);
        touched.processBypassedFloat(fi, fo, count);
        touched.processBypassedDouble(di, dO, count);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(fout[i], 9.0f);
            EXPECT_EQ(dout[i], 9.0);
        }
    }
    // Equal output from here on shows that the empty calls moved no write position, filter or
    // glide either.
    const Stereo in = noise(2000, 6);
    const Stereo a = run(touched, in);
    const Stereo b = run(fresh, in);
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.right, b.right);
}

TEST(TessaruneEffect, BypassCopyGoesSampleBySampleChannelZeroFirst)
{
    KLVTessaruneEffect effect;
    {
        // Output 0 is input 1's buffer: each sample of input 1 is overwritten
        // before it is copied, so output 1 ends up with input 0.
        double in0[3] = {1, 2, 3}, in1[3] = {10, 20, 30}, out1[3] = {};
        double* inputs[2] = {in0, in1};
        double* outputs[2] = {in1, out1};
        effect.processBypassedDouble(inputs, outputs, 3);
        EXPECT_EQ(std::vector<double>(in1, in1 + 3), (std::vector<double>{1, 2, 3}));
        EXPECT_EQ(std::vector<double>(out1, out1 + 3), (std::vector<double>{1, 2, 3}));
    }
    {
        // No second output: output 0 ends up holding input 1.
        float in0[3] = {1, 2, 3}, in1[3] = {10, 20, 30}, out0[3] = {};
        float* inputs[2] = {in0, in1};
        float* outputs[2] = {out0, nullptr};
        // Channel 1 is then written to output 0 as well, after channel 0: sample 0 first becomes 1
        // and then 10.
        effect.processBypassedFloat(inputs, outputs, 3);
        EXPECT_EQ(std::vector<float>(out0, out0 + 3), (std::vector<float>{10, 20, 30}));
    }
    {
        // No second input: both outputs carry input 0.
        double in0[3] = {1, 2, 3}, out0[3] = {}, out1[3] = {};
        double* inputs[2] = {in0, nullptr};
        double* outputs[2] = {out0, out1};
        effect.processBypassedDouble(inputs, outputs, 3);
        EXPECT_EQ(std::vector<double>(out1, out1 + 3), (std::vector<double>{1, 2, 3}));
    }
}

TEST(TessaruneEffect, SampleRateIsClampedAndOutOfRangeRatesAnswerFalse)
{
    struct RateCase {
        double requested;
        bool accepted;
        double stored;
    };
    // Rates that are not finite or not positive fall back to 44100, even plus infinity, whereas a
    // huge finite rate is held at 192000. The stored rate is usable in each case; the answer only
    // tells whether it is the requested one.
    const RateCase cases[] = {
        {22050.0, false, 44100.0}, {44100.0, true, 44100.0},   {48000.0, true, 48000.0},
        {192000.0, true, 192000.0}, {200000.0, false, 192000.0}, {1.0e300, false, 192000.0},
        {0.0, false, 44100.0},     {-48000.0, false, 44100.0}, {kNaN, false, 44100.0},
        {kInfinity, false, 44100.0}, {-kInfinity, false, 44100.0},
    };
    for (const auto& c : cases) {
        KLVTessaruneEffect effect;
        EXPECT_EQ(effect.setSampleRate(c.requested), c.accepted) << c.requested;
        EXPECT_EQ(effect.getSampleRate(), c.stored) << c.requested;
    }
    KLVTessaruneEffect effect;
    effect.setSampleRate(48000.0);
    EXPECT_EQ(effect.getTailSize(), 480000);
}

TEST(TessaruneEffect, TransposeStepRecomputesFeedbackAndSilencesTheFirstQuarter)
{
    KLVTessaruneEffect effect;
    effect.setParameter(kParamDecay, 0.6);
    // 20000 samples go once round the 16384 slots and further.
    run(effect, noise(20000, 7));  // every position of every line now holds sound
    const double feedbackBefore = effect.getFeedback();

    // 0.505 * 48 + 0.5 = 24.74 is cut to 24, the step already in force, so neither the feedback
    // nor the lines may change.
    effect.setParameter(kParamTranspose, 0.505);  // still step 24
    EXPECT_EQ(effect.getTransposeFactor(), 1.0);
    EXPECT_EQ(effect.getFeedback(), feedbackBefore);
    EXPECT_NE(effect.getLineSample(3, 100), 0.0);

    effect.setParameter(kParamTranspose, 0.52);  // step 25: one semitone up
    EXPECT_DOUBLE_EQ(effect.getTransposeFactor(), std::pow(2.0, 1.0 / 12.0));
    // Decay keeps its 0.6, but the exponent falls from 4 to 4 / 1.0595, about 3.78, so feedback
    // has to be worked out again although only transpose was set.
    const double expected = std::pow(std::pow(1.02, std::sqrt(0.6)) / 1.0205, 1.0 / (0.25 * std::pow(2.0, 1.0 / 12.0)));
    EXPECT_DOUBLE_EQ(effect.getFeedback(), expected);
    // No samples are processed between the step and these reads, so the slots show exactly what
    // setParameter left. Slots 4095 and 4096 mark the border between silence and old sound.
    for (int line = 0; line < KLVTessaruneEffect::kNumLines; ++line) {
        bool silenced = true;
        for (int i = 0; i < 4096; ++i)
            silenced = silenced && effect.getLineSample(line, i) == 0.0;
        EXPECT_TRUE(silenced) << "line " << line;
        EXPECT_NE(effect.getLineSample(line, 4096), 0.0) << "line " << line;
        EXPECT_NE(effect.getLineSample(line, 16383), 0.0) << "line " << line;
    }
}

TEST(TessaruneEffect, TuneGlidesAtMostTwoHundredThousandthsPerSample)
{
    KLVTessaruneEffect effect;
    effect.setParameter(kParamTune, 0.0);
    // Without this the glide would still be on its way down from the default when the upward move
    // begins.
    effect.reset();  // snaps to the target
    const double start = std::pow(1.12246, 0.0) / 1.05946;
    const double target = 1.12246 / 1.05946;
    ASSERT_EQ(effect.getTuneCurrent(), start);
    effect.setParameter(kParamTune, 1.0);

    double previous = start;
    int limitedSteps = 0, samples = 0;
    Stereo one(1);
    // The distance is about 0.1156. Some 1780 samples at the full step bring it down to 0.08, and
    // the proportional part needs roughly 16000 more, so the limit of 100000 only ends a glide
    // that never arrives.
    while (effect.getTuneCurrent() != target && samples < 100000) {
        run(effect, one);
        ++samples;
        const double step = effect.getTuneCurrent() - previous;
        ASSERT_GT(step, 0.0) << samples;
        // The last step is left out because it jumps the remaining distance, up to 0.0015, which
        // is far more than the cap.
        if (effect.getTuneCurrent() != target) {
            ASSERT_LE(step, 0.00002 + 1e-15) << samples;
            // Beyond 0.08 the proportional step 0.00025 * distance would exceed 0.00002 and is
            // capped; nearer than that it applies as it is. The margin of 1e-9 keeps rounding at
            // the border out of the choice.
            if (target - previous > 0.08 + 1e-9) {
                EXPECT_NEAR(step, 0.00002, 1e-12) << samples;
            } else {
                EXPECT_NEAR(step, (target - previous) * 0.00025, 1e-15) << samples;
            }
        }
        limitedSteps += std::fabs(step - 0.00002) < 1e-12;
        previous = effect.getTuneCurrent();
    }
    EXPECT_EQ(effect.getTuneCurrent(), target) << "snaps once within 0.0015";
    EXPECT_LT(target - previous, 0.0015 + 1e-12);
    EXPECT_GT(limitedSteps, 1000);
}

TEST(TessaruneEffect, IndicesOutsideTheParametersAndNonFiniteValuesChangeNothing)
{
    KLVTessaruneEffect poked, fresh;
    for (int index = -3; index < 64; ++index) {
        poked.setParameter(index, kNaN);
        poked.setParameter(index, kInfinity);
        // 0.9 is a legitimate value for a real parameter, so it goes only to indices outside the
        // table; the real ones get just NaN and infinity.
        if (index >= kNumParameters || index < 0)
            poked.setParameter(index, 0.9);
    }
    const Stereo in = noise(5000, 8);
    EXPECT_EQ(run(poked, in).left, run(fresh, in).left);
}

TEST(TessaruneEffect, HostileValuesGiveFiniteOutput)
{
    struct Hostile {
        int index;
        double value;
    };
    // Transpose 1.0e9 drives the factor to infinity and the delay toward zero, and -1.0e9 does the
    // opposite, so these moves press on both ends of the delay-length limit. Tune and detune reach
    // the same length through their glides.
    const Hostile moves[] = {{kParamTranspose, -1.0}, {kParamTranspose, 2.0}, {kParamTune, -40.0},
                             {kParamTune, 1.0e4},      {kParamDetune, -1.0e6}, {kParamDetune, 1.0e308},
                             {kParamTranspose, 1.0e9}, {kParamTranspose, -1.0e9}};
    const double rates[] = {1.0e300, kInfinity, kNaN, -1.0, 0.0, 192000.0};
    for (const auto& move : moves) {
        for (double rate : rates) {
            KLVTessaruneEffect effect;
            effect.setSampleRate(rate);
            // These calls must be ignored, so the hostile move below still acts on default values.
            for (int index = 0; index < 60; ++index)
                effect.setParameter(index, kNaN);
            effect.setParameter(move.index, move.value);
            // Longer than the largest delay of 16383 samples, so even a line at that limit gives
            // back what was written. A NaN would keep circulating in the feedback, which is why
            // the samples are checked to the end.
            const Stereo out = run(effect, noise(20000, 9));
            for (int i = 0; i < 20000; ++i) {
                ASSERT_TRUE(std::isfinite(out.left[i])) << move.index << "=" << move.value << " at " << i;
                ASSERT_TRUE(std::isfinite(out.right[i])) << move.index << "=" << move.value << " at " << i;
            }
        }
    }
}

TEST(TessaruneEffect, OutputDoesNotDependOnTheBlockSize)
{
    const Stereo in = noise(24000, 10);
    // Each rendering starts a new effect and sets detune and tune without a reset, so both glides
    // are under way across the block borders. The sizes repeat in turn and the last block is cut
    // to what remains.
    auto render = [&](const std::vector<int>& blocks) {
        KLVTessaruneEffect effect;
        effect.setParameter(kParamDetune, 0.8);
        effect.setParameter(kParamTune, 0.3);
        Stereo out(24000);
        int at = 0;
        for (std::size_t b = 0; at < 24000; ++b) {
            const int n = std::min(blocks[b % blocks.size()], 24000 - at);
            double* inputs[2] = {const_cast<double*>(in.left.data()) + at, const_cast<double*>(in.right.data()) + at};
            double* outputs[2] = {out.left.data() + at, out.right.data() + at};
            effect.processDouble(inputs, outputs, n);
            at += n;
        }
        return out;
    };
    const Stereo whole = render({24000});
    // Even blocks restart the alternating offset where it would have been anyway.
    const Stereo even = render({64, 2, 512, 1000, 30});
    EXPECT_EQ(even.left, whole.left);
    EXPECT_EQ(even.right, whole.right);
    // After an odd block the offset restarts with the opposite sign to that of the whole
    // rendering. The difference of 2e-9 enters both the dry signal and the lines, where it
    // recirculates, hence a tolerance well above it.
    const Stereo odd = render({1, 7, 511, 333});
    for (int i = 0; i < 24000; ++i) {
        ASSERT_NEAR(odd.left[i], whole.left[i], 1e-7) << i;
        ASSERT_NEAR(odd.right[i], whole.right[i], 1e-7) << i;
    }
}

}  // namespace
