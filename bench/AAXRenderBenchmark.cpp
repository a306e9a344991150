// What the AAX adapter adds on the audio thread: a block through the render
// callback of an instance run by the host model (the host collecting the
// packets, the hand-over of changed values, the meters) beside the same
// block straight into the processor, with nothing changed and with all
// eight values changed before every block.
#include "AAXHostInstance.h"
#include "AAXRecordingCollection.h"
#include "KLVAAXParameterTables.h"
#include "KLVTessaruneEffect.h"
#include "ScopedConfigHome.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kBlock = 512;

struct Block {
    std::vector<float> in0 = std::vector<float>(kBlock, 0.1f), in1 = in0, out0 = in0, out1 = in0;
    const float* inputs[2] = {in0.data(), in1.data()};
    float* outputs[2] = {out0.data(), out1.data()};
};

std::unique_ptr<AAXHostInstance> makeStereoInstance()
{
    fillAAXParameterTables();
    static const AAXRecordedDescription description = recordDescription(&GetEffectDescriptions);
    std::string error;
    return AAXHostInstance::create(description.effects.at(0), 1, error);
}

void BM_ProcessorStereoBlock(benchmark::State& state)
{
    KLVTessaruneEffect effect;
    effect.setSampleRate(48000.0);
    Block block;
    float* inputs[2] = {block.in0.data(), block.in1.data()};
    for (auto _ : state)
        effect.processFloat(inputs, block.outputs, kBlock);
}
BENCHMARK(BM_ProcessorStereoBlock);

// The values that change before every block of the AAX run below: gliding
// tune and detune cost the processor more than the hand-over costs the adapter.
double changedValue(int index, double value)
{
    return index == kParamTranspose || index == kParamBypass ? getParameterDefault(index) : value;
}

void BM_ProcessorStereoBlockWithEightChanges(benchmark::State& state)
{
    KLVTessaruneEffect effect;
    effect.setSampleRate(48000.0);
    Block block;
    float* inputs[2] = {block.in0.data(), block.in1.data()};
    double value = 0.3;
    for (auto _ : state) {
        value = value > 0.5 ? 0.3 : 0.7;
        for (int i = 0; i < kNumParameters; ++i)
            effect.setParameter(i, static_cast<float>(changedValue(i, value)));
        effect.processFloat(inputs, block.outputs, kBlock);
    }
}
BENCHMARK(BM_ProcessorStereoBlockWithEightChanges);

void BM_AAXStereoBlock(benchmark::State& state)
{
    ScopedConfigHome configHome;
    auto instance = makeStereoInstance();
    instance->setSampleRate(48000.0f);
    Block block;
    for (auto _ : state)
        instance->render({block.inputs, block.outputs, kBlock});
}
BENCHMARK(BM_AAXStereoBlock);

void BM_AAXStereoBlockWithEightChanges(benchmark::State& state)
{
    ScopedConfigHome configHome;
    auto instance = makeStereoInstance();
    instance->setSampleRate(48000.0f);
    Block block;
    double value = 0.3;
    for (auto _ : state) {
        value = value > 0.5 ? 0.3 : 0.7;
        for (int i = 0; i < kNumParameters; ++i)
            instance->automate(gParameterIds[i], changedValue(i, value));
        instance->render({block.inputs, block.outputs, kBlock});
    }
}
BENCHMARK(BM_AAXStereoBlockWithEightChanges);

}  // namespace

BENCHMARK_MAIN();
