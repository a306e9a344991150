// Nanoseconds per stereo frame of the reverb, in 512-frame blocks: at 48 kHz
// with the widest lanes this processor has and with the pairs that every
// machine has, and steady across the sample rates and two octaves either way.
#include "KLVParameterTable.h"
#include "KLVTessaruneEffect.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

constexpr int kBlock = 512;

// Steady leaves the parameters alone while timing, Gliding keeps moving two of them, and Bypassed
// takes the processor's bypassed calls instead.
enum class Mode { Steady, Gliding, Bypassed };

// Each call builds its own processor, fills one noise block, runs it in untimed, then times that
// same block over and over. The sample type picks the float or double calls; the mode picks what
// happens inside the timed loop.
template <typename Sample>
void runEffect(benchmark::State& state, Mode mode, KLVTessaruneEffect::Lanes lanes = KLVTessaruneEffect::Lanes::Widest,
               double rate = 48000.0, int semitones = 0)
{
    KLVTessaruneEffect effect(lanes);
    effect.setSampleRate(rate);
    effect.setParameter(kParamDecay, 0.75);
    // Semitones map onto the normalised range around 0.5: -24 gives 0.0, 0 gives 0.5 and 24 gives
    // 1.0, so anything further out would leave 0 to 1.
    effect.setParameter(kParamTranspose, 0.5 + semitones / 48.0);
    std::vector<Sample> in0(kBlock), in1(kBlock), out0(kBlock), out1(kBlock);
    // The fixed seed gives each run the same noise, so the input is no source of difference
    // between configurations.
    std::mt19937 random(1);
    std::uniform_real_distribution<double> noise(-0.5, 0.5);
    for (int i = 0; i < kBlock; ++i) {
        in0[i] = static_cast<Sample>(noise(random));
        in1[i] = static_cast<Sample>(noise(random));
    }
    Sample* inputs[2] = {in0.data(), in1.data()};
    Sample* outputs[2] = {out0.data(), out1.data()};

    // Settle the glides and warm the lines before measuring.
    for (int i = 0; i < 200; ++i) {
        // 200 blocks are 102400 frames, about 2.1 s at 48 kHz but only 0.53 s at 192 kHz. Bypassed
        // runs warm up through the normal calls too.
        if constexpr (std::is_same_v<Sample, float>)
            effect.processFloat(inputs, outputs, kBlock);
        else
            effect.processDouble(inputs, outputs, kBlock);
    }

    long blocks = 0;
    for (auto _ : state) {
        // Blocks 0 to 63 aim at 0.0, 64 to 127 at 1.0, then back again; the two setter calls count
        // in the measured time.
        if (mode == Mode::Gliding) {
            // Swing the targets so that tune and detune never arrive.
            const double side = (blocks / 64) % 2 ? 1.0 : 0.0;
            effect.setParameter(kParamTune, side);
            effect.setParameter(kParamDetune, side);
        }
        ++blocks;
        if constexpr (std::is_same_v<Sample, float>) {
            if (mode == Mode::Bypassed)
                effect.processBypassedFloat(inputs, outputs, kBlock);
            else
                effect.processFloat(inputs, outputs, kBlock);
        } else {
            if (mode == Mode::Bypassed)
                effect.processBypassedDouble(inputs, outputs, kBlock);
            else
                effect.processDouble(inputs, outputs, kBlock);
        }
        // Makes the output buffers count as used, so that ClobberMemory forces the samples to be
        // really written.
        benchmark::DoNotOptimize(out0.data());
        benchmark::DoNotOptimize(out1.data());
        benchmark::ClobberMemory();
    }
    // The rate is frames over time and the inversion turns it into seconds per frame: 1000
    // iterations are 512000 frames, and 5.12 ms for them gives 1e-8, printed as 10n.
    state.counters["ns_per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBlock,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void processFloatSteady(benchmark::State& state) { runEffect<float>(state, Mode::Steady); }
void processDoubleSteady(benchmark::State& state) { runEffect<double>(state, Mode::Steady); }
void processFloatGliding(benchmark::State& state) { runEffect<float>(state, Mode::Gliding); }
void processDoubleGliding(benchmark::State& state) { runEffect<double>(state, Mode::Gliding); }
void processBypassedFloat(benchmark::State& state) { runEffect<float>(state, Mode::Bypassed); }
void processBypassedDouble(benchmark::State& state) { runEffect<double>(state, Mode::Bypassed); }
void processFloatSteadyPairs(benchmark::State& state)
{
    runEffect<float>(state, Mode::Steady, KLVTessaruneEffect::Lanes::Pairs);
}
void processFloatGlidingPairs(benchmark::State& state)
{
    runEffect<float>(state, Mode::Gliding, KLVTessaruneEffect::Lanes::Pairs);
}
void processFloatSteadyAtRate(benchmark::State& state)
{
    runEffect<float>(state, Mode::Steady, KLVTessaruneEffect::Lanes::Widest, static_cast<double>(state.range(0)));
}
// Two octaves down the delays are four times as long, two octaves up a quarter.
void processFloatSteadyTransposed(benchmark::State& state)
{
    runEffect<float>(state, Mode::Steady, KLVTessaruneEffect::Lanes::Widest, 48000.0, static_cast<int>(state.range(0)));
}

}  // namespace

BENCHMARK(processFloatSteady);
BENCHMARK(processDoubleSteady);
BENCHMARK(processFloatGliding);
BENCHMARK(processDoubleGliding);
BENCHMARK(processBypassedFloat);
BENCHMARK(processBypassedDouble);
BENCHMARK(processFloatSteadyPairs);
BENCHMARK(processFloatGlidingPairs);
// 48 kHz is the default rate of runEffect, so processFloatSteady supplies that point.
BENCHMARK(processFloatSteadyAtRate)->Arg(44100)->Arg(96000)->Arg(192000);
BENCHMARK(processFloatSteadyTransposed)->Arg(-24)->Arg(24);

BENCHMARK_MAIN();
