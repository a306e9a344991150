// What the VST 2.4 adapter adds on the audio thread: the flush of changed
// values before each block, a host's automation call, and a whole block
// through the ABI beside the same block straight into the processor.
#include "IdleAudioProcessor.h"
#include "KLVTessaruneEffect.h"
#include "KLVVST24EffectWrapper.h"
#include "ScopedConfigHome.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kBlock = 512;

// Takes the values and leaves the audio alone, so only the adapter is timed.
class IdleProcessor final : public IdleAudioProcessor {
public:
    void setParameter(int, double value) override { benchmark::DoNotOptimize(value); }
};

KLVBaseAudioProcessor* makeIdleProcessor()
{
    return new IdleProcessor();
}

intptr_t silentHost(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float)
{
    return opcode == audioMasterVersion ? kVstVersion : 0;
}

struct Block {
    std::vector<float> in0 = std::vector<float>(kBlock, 0.1f), in1 = in0, out0 = in0, out1 = in0;
    float* inputs[2] = {in0.data(), in1.data()};
    float* outputs[2] = {out0.data(), out1.data()};
};

void BM_FlushWithNothingChanged(benchmark::State& state)
{
    ScopedConfigHome configHome;
    auto effect = std::make_unique<KLVVST24EffectWrapper>(silentHost, makeIdleProcessor);
    AEffect* aeffect = effect->getAeffect();
    Block block;
    for (auto _ : state)
        aeffect->processReplacing(aeffect, block.inputs, block.outputs, kBlock);
}
BENCHMARK(BM_FlushWithNothingChanged);

// Eight automation calls and the block that hands their values over.
void BM_EightChangesAndTheirFlush(benchmark::State& state)
{
    ScopedConfigHome configHome;
    auto effect = std::make_unique<KLVVST24EffectWrapper>(silentHost, makeIdleProcessor);
    AEffect* aeffect = effect->getAeffect();
    Block block;
    float value = 0.0f;
    for (auto _ : state) {
        value = value > 0.5f ? 0.1f : 0.9f;
        for (int32_t index = 0; index < 8; ++index)
            aeffect->setParameter(aeffect, index, value);
        aeffect->processReplacing(aeffect, block.inputs, block.outputs, kBlock);
    }
}
BENCHMARK(BM_EightChangesAndTheirFlush);

// The host's automation call: the slot, its flags and the store into the bank.
void BM_HostAutomationCall(benchmark::State& state)
{
    ScopedConfigHome configHome;
    auto effect = std::make_unique<KLVVST24EffectWrapper>(silentHost, makeIdleProcessor);
    AEffect* aeffect = effect->getAeffect();
    float value = 0.0f;
    for (auto _ : state) {
        value = value > 0.5f ? 0.1f : 0.9f;
        aeffect->setParameter(aeffect, 2, value);
    }
}
BENCHMARK(BM_HostAutomationCall);

void BM_ReverbBlockThroughTheAbi(benchmark::State& state)
{
    ScopedConfigHome configHome;
    auto effect = std::make_unique<KLVVST24EffectWrapper>(silentHost);
    AEffect* aeffect = effect->getAeffect();
    aeffect->dispatcher(aeffect, effSetSampleRate, 0, 0, nullptr, 48000.0f);
    aeffect->dispatcher(aeffect, effMainsChanged, 0, 1, nullptr, 0.0f);
    Block block;
    for (auto _ : state)
        aeffect->processReplacing(aeffect, block.inputs, block.outputs, kBlock);
    state.SetItemsProcessed(state.iterations() * kBlock);
}
BENCHMARK(BM_ReverbBlockThroughTheAbi);

void BM_ReverbBlockStraightIntoTheProcessor(benchmark::State& state)
{
    KLVTessaruneEffect effect;
    effect.setSampleRate(48000.0);
    effect.reset();
    Block block;
    for (auto _ : state)
        effect.processFloat(block.inputs, block.outputs, kBlock);
    state.SetItemsProcessed(state.iterations() * kBlock);
}
BENCHMARK(BM_ReverbBlockStraightIntoTheProcessor);

}  // namespace

BENCHMARK_MAIN();
