// Subnormal numbers slow down every processor that meets them, ours and the
// host's. Random automation at every sample rate and in blocks of every size,
// with silences, bypasses and transposes: no output sample, delay-line sample
// or filter state may be subnormal, nor anything but a finite number.
#include "KLVParameterTable.h"
#include "KLVTessaruneEffect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

struct Census {
    long subnormal = 0;
    long nonFinite = 0;

    template <typename Value> void count(Value x)
    {
        subnormal += std::fpclassify(x) == FP_SUBNORMAL;
        nonFinite += !std::isfinite(x);
    }
};

struct Findings {
    Census output, lines, filters;
};

// Noise bursts with exact silence between them, where the lines ring out on
// their own and, while bypassed, the dry signal is exactly zero.
template <typename Sample> std::vector<Sample> burstsAndSilence(int frames, std::mt19937& random)
{
    std::uniform_real_distribution<double> noise(-0.5, 0.5);
    std::vector<Sample> signal(frames, Sample(0));
    for (int i = 0; i < frames; ++i) {
        if ((i / 6000) % 3 == 0)
            signal[i] = static_cast<Sample>(noise(random));
    }
    return signal;
}

// One random move: mostly Bypass, Transpose, Output and Mix; NaN now and
// then; values beyond 0..1 where the processor keeps its loop stable with
// them (out-of-range Decay and Damp make the loop itself diverge, and the
// adapters never pass them).
void moveAParameter(KLVTessaruneEffect& effect, std::mt19937& random)
{
    const int favoured[] = {kParamBypass, kParamTranspose, kParamOutput, kParamMix};
    const int index = random() % 2 ? favoured[random() % 4] : static_cast<int>(random() % kNumParameters);
    const bool stableOutside = index != kParamDecay && index != kParamDamp;
    double value;
    switch (random() % 8) {
    case 0: value = std::numeric_limits<double>::quiet_NaN(); break;
    case 1: value = random() % 2 ? 0.0 : 1.0; break;
    case 2: value = stableOutside ? std::uniform_real_distribution<double>(-1.0, 2.0)(random) : 0.5; break;
    default: value = std::uniform_real_distribution<double>(0.0, 1.0)(random); break;
    }
    effect.setParameter(index, value);
}

template <typename Sample>
Findings runAutomation(double rate, int fixedBlock, unsigned seed)
{
    // The smallest blocks cost a call per frame or so: fewer frames for them.
    const int kFrames = fixedBlock > 0 && fixedBlock < 64 ? 16000 : 40000;
    std::mt19937 random(seed);
    std::vector<Sample> in0 = burstsAndSilence<Sample>(kFrames, random);
    std::vector<Sample> in1 = burstsAndSilence<Sample>(kFrames, random);
    std::vector<Sample> out0(kFrames), out1(kFrames);
    std::uniform_int_distribution<int> anyBlock(1, 4096);

    KLVTessaruneEffect effect;
    effect.setSampleRate(rate);
    effect.setParameter(kParamDecay, 0.9);
    effect.setParameter(kParamDamp, 0.0);  // the slowest filters hold on longest
    Findings found;
    int sinceScan = 0;
    for (int at = 0; at < kFrames;) {
        const int n = std::min(fixedBlock > 0 ? fixedBlock : anyBlock(random), kFrames - at);
        if (static_cast<int>(random() % 100) < 2 + 4000 / (n + 40))  // about one move every 1000 frames
            moveAParameter(effect, random);
        Sample* inputs[2] = {in0.data() + at, in1.data() + at};
        Sample* outputs[2] = {out0.data() + at, out1.data() + at};
        if constexpr (std::is_same_v<Sample, float>)
            effect.processFloat(inputs, outputs, n);
        else
            effect.processDouble(inputs, outputs, n);
        at += n;

        for (int line = 0; line < KLVTessaruneEffect::kNumLines; ++line)
            found.filters.count(effect.getFilterState(line));
        // A line keeps what it was given for a whole turn of its ring.
        sinceScan += n;
        if (sinceScan >= KLVTessaruneEffect::kLineLength / 2 || at == kFrames) {
            sinceScan = 0;
            for (int line = 0; line < KLVTessaruneEffect::kNumLines; ++line) {
                for (int position = 0; position < KLVTessaruneEffect::kLineLength; ++position)
                    found.lines.count(effect.getLineSample(line, position));
            }
        }
    }
    for (int i = 0; i < kFrames; ++i) {
        found.output.count(out0[i]);
        found.output.count(out1[i]);
    }
    return found;
}

template <typename Sample> void expectCleanEverywhere(const char* precision)
{
    const double rates[] = {44100.0, 48000.0, 88200.0, 96000.0, 192000.0};
    const int blocks[] = {1, 7, 64, 512, 4096, 0};  // 0: a random size for every block
    unsigned seed = 1;
    for (double rate : rates) {
        for (int block : blocks) {
            const Findings found = runAutomation<Sample>(rate, block, seed++);
            const std::string where = std::string(precision) + " at " + std::to_string(static_cast<int>(rate)) +
                                      " Hz in blocks of " + (block ? std::to_string(block) : "any size");
            EXPECT_EQ(found.output.subnormal, 0) << "output, " << where;
            EXPECT_EQ(found.output.nonFinite, 0) << "output, " << where;
            EXPECT_EQ(found.lines.subnormal, 0) << "lines, " << where;
            EXPECT_EQ(found.lines.nonFinite, 0) << "lines, " << where;
            EXPECT_EQ(found.filters.subnormal, 0) << "filters, " << where;
            EXPECT_EQ(found.filters.nonFinite, 0) << "filters, " << where;
        }
    }
}

// The flush to zero lasts only as long as a processing call: the host's own
// arithmetic keeps its subnormal numbers.
TEST(TessaruneSubnormals, TheHostsFloatingPointModeComesBack)
{
    KLVTessaruneEffect effect;
    float fin[64] = {}, fout[2][64];
    double din[64] = {}, dout[2][64];
    float* fi[2] = {fin, fin};
    float* fo[2] = {fout[0], fout[1]};
    double* di[2] = {din, din};
    double* dO[2] = {dout[0], dout[1]};
    effect.processFloat(fi, fo, 64);
    volatile double smallest = std::numeric_limits<double>::min();
    EXPECT_EQ(std::fpclassify(smallest / 4.0), FP_SUBNORMAL);
    effect.processDouble(di, dO, 64);
    volatile float smallestFloat = std::numeric_limits<float>::min();
    EXPECT_EQ(std::fpclassify(smallestFloat / 4.0f), FP_SUBNORMAL);
}

TEST(TessaruneSubnormals, NoneInTheOutputOrTheStateUnderRandomAutomation)
{
    expectCleanEverywhere<float>("float");
    expectCleanEverywhere<double>("double");
}

}  // namespace
