// The optimised processor against the step-by-step oracle: same input, same
// parameter moves, the same samples to the last bit.
#include "KLVTessaruneEffect.h"
#include "LiteralTessarune.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// Pointer arrangements a host may hand over. MonoIn leaves the second input null, MonoOut the
// second output, and SharedOut gives both outputs one buffer, so the order of the two channel
// writes shows in the result.
enum class Layout { Stereo, MonoIn, MonoOut, SharedOut };

// Owns the buffers for a whole run. The pointers it gives out borrow from the vectors, so they
// hold only while the object lives and the vectors keep their size.
template <typename Sample>
struct Channels {
    Layout layout;
    std::vector<Sample> in0, in1, out0, out1;

    // Both inputs are filled even for MonoIn, so the constructor draws the same count of random
    // numbers in every layout.
    Channels(Layout layout, int n, std::mt19937& random) : layout(layout), in0(n), in1(n), out0(n), out1(n)
    {
        std::uniform_real_distribution<double> noise(-1.0, 1.0);
        for (int i = 0; i < n; ++i) {
            in0[i] = static_cast<Sample>(noise(random));
            in1[i] = static_cast<Sample>(noise(random));
        }
    }

    // The host's channel pointers for a block that starts at sample `at`.
    void pointers(int at, Sample* (&inputs)[2], Sample* (&outputs)[2])
    {
        inputs[0] = in0.data() + at;
        inputs[1] = layout == Layout::MonoIn ? nullptr : in1.data() + at;
        outputs[0] = out0.data() + at;
        // With MonoOut or SharedOut nothing points at out1; it keeps its initial zeros on both
        // sides, and the final comparison of the right channel still holds.
        outputs[1] = layout == Layout::MonoOut     ? nullptr
                     : layout == Layout::SharedOut ? out0.data() + at
                                                   : out1.data() + at;
    }
};

// A run of blocks with parameter moves between them, applied to both.
template <typename Sample>
void expectSameOutput(Layout layout, unsigned seed, bool hostile)
{
    std::mt19937 random(seed);
    constexpr int kTotal = 60000;
    Channels<Sample> forEffect(layout, kTotal, random);
    // Copied after the noise is drawn: both processors read the same input, yet each writes to
    // outputs of its own.
    Channels<Sample> forLiteral = forEffect;

    KLVTessaruneEffect effect;
    LiteralTessarune literal;
    std::uniform_int_distribution<int> blockSize(1, 700);
    std::uniform_int_distribution<int> action(0, 19);
    std::uniform_int_distribution<int> parameter(0, 7);
    // Hostile runs draw from -1 to 2, so about two thirds of the values lie outside 0..1 and both
    // sides must treat them alike.
    std::uniform_real_distribution<double> value(hostile ? -1.0 : 0.0, hostile ? 2.0 : 1.0);
    const double rates[] = {44100.0, 48000.0, 88200.0, 96000.0, 192000.0, 22050.0, 1.0e12};

    for (int at = 0; at < kTotal;) {
        // The last block is cut to what remains: at 59800 a drawn size of 500 becomes 200, and no
        // pointer runs past the buffers.
        const int n = std::min(blockSize(random), kTotal - at);
        const int what = action(random);
        // Of twenty equally likely actions, 0 to 5 move a parameter (30 %), 6 changes the sample
        // rate (5 %) and 7 resets one time in four (1.25 %). The rest let the block run on
        // undisturbed.
        if (what < 6) {
            const int index = parameter(random);
            const double v = value(random);
            effect.setParameter(index, v);
            literal.setParameter(index, v);
        } else if (what == 6) {
            const double rate = rates[random() % std::size(rates)];
            // The return values are compared too, so both must give the same answer to a rate,
            // 1.0e12 included.
            ASSERT_EQ(effect.setSampleRate(rate), literal.setSampleRate(rate));
        } else if (what == 7 && random() % 4 == 0) {
            effect.reset();
            literal.reset();
        }
        Sample* inputs[2];
        Sample* outputs[2];
        forEffect.pointers(at, inputs, outputs);
        if constexpr (std::is_same_v<Sample, float>)
            effect.processFloat(inputs, outputs, n);
        else
            effect.processDouble(inputs, outputs, n);
        forLiteral.pointers(at, inputs, outputs);
        literal.process(inputs, outputs, n);
        at += n;
    }
    // Out-of-range Decay values can make both blow up; a NaN must then meet a NaN.
    auto same = [](Sample a, Sample b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    for (int i = 0; i < kTotal; ++i) {
        ASSERT_PRED2(same, forEffect.out0[i], forLiteral.out0[i]) << "left, sample " << i;
        ASSERT_PRED2(same, forEffect.out1[i], forLiteral.out1[i]) << "right, sample " << i;
    }
}

TEST(TessaruneAgainstLiteralSteps, SameSamplesWithAutomationInEveryLayout)
{
    const Layout layouts[] = {Layout::Stereo, Layout::MonoIn, Layout::MonoOut, Layout::SharedOut};
    // Each pairing of layout and precision gets its own seed, 1 to 8, so a failing run can be
    // repeated alone.
    unsigned seed = 1;
    for (Layout layout : layouts) {
        expectSameOutput<double>(layout, seed++, false);
        expectSameOutput<float>(layout, seed++, false);
    }
}

TEST(TessaruneAgainstLiteralSteps, SameSamplesWithValuesOutsideTheRange)
{
    expectSameOutput<double>(Layout::Stereo, 77, true);
    expectSameOutput<float>(Layout::MonoIn, 78, true);
}

// While tune and detune sit at their targets the read positions just advance;
// this run holds them still for long stretches, through every wrap of the rings.
TEST(TessaruneAgainstLiteralSteps, AdvancingReadPositionsMatchesRecomputingThem)
{
    std::mt19937 random(5);
    for (double rate : {44100.0, 48000.0, 96000.0, 192000.0}) {
        KLVTessaruneEffect effect;
        LiteralTessarune literal;
        effect.setSampleRate(rate);
        literal.setSampleRate(rate);
        // The parameter index travels as a double beside its value and is cast back to int on use.
        const double moves[][2] = {{kParamTune, 0.9}, {kParamDetune, 0.7}, {kParamTranspose, 0.3},
                                   {kParamTune, 0.13}, {kParamDetune, 0.0}, {kParamTranspose, 1.0}};
        std::vector<double> in(40000), a0(40000), a1(40000), b0(40000), b1(40000);
        std::uniform_real_distribution<double> noise(-1.0, 1.0);
        // Both processors live through all six moves, so each stretch of 40000 samples starts from
        // the state the previous one left.
        for (const auto& move : moves) {
            effect.setParameter(static_cast<int>(move[0]), move[1]);
            literal.setParameter(static_cast<int>(move[0]), move[1]);
            for (auto& x : in)
                x = noise(random);
            double* inputs[2] = {in.data(), nullptr};
            double* effectOut[2] = {a0.data(), a1.data()};
            double* literalOut[2] = {b0.data(), b1.data()};
            effect.processDouble(inputs, effectOut, 40000);
            literal.process(inputs, literalOut, 40000);
            ASSERT_EQ(a0, b0) << "rate " << rate;
            ASSERT_EQ(a1, b1) << "rate " << rate;
        }
    }
}

}  // namespace
