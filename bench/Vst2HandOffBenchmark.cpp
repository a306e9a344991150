// What the VST 2.4 adapter adds on the audio thread: the flush of changed
// values before each block, a host's automation call (alone, and while the
// editor's thread holds the bank), and a whole block through the ABI beside
// the same block straight into the processor. On the GUI thread: an editor
// idle with nothing to do, which compares the state of every instance whose
// editor exists before and after the events it would pump.
#include "IdleAudioProcessor.h"
#include "KLVModuleInit.h"
#include "KLVPresetManager.h"
#include "KLVTessaruneEffect.h"
#include "KLVVST24EffectWrapper.h"
#include "KLVVST24MasterController.h"
#include "ScopedConfigHome.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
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

// The same call while another thread takes the bank again and again, holding
// it for a millisecond each time, as the editor, a file load or a chunk
// would. Each call is timed on its own: "worst_ns" is the longest over the
// run, "p999_ns" the 99.9th percentile and "median_ns" the typical call.
void BM_HostAutomationCallWhileTheBankIsHeld(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    ScopedConfigHome configHome;
    auto effect = std::make_unique<KLVVST24EffectWrapper>(silentHost, makeIdleProcessor);
    AEffect* aeffect = effect->getAeffect();
    KLVPresetManager* manager = effect->getMasterController()->getPresetManager();

    std::atomic<bool> running{true};
    std::atomic<bool> held{false};
    std::thread holder([&] {
        while (running.load()) {
            {
                std::lock_guard lock(manager->bankLock());
                held.store(true);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    });
    while (!held.load())
        std::this_thread::yield();

    std::vector<int64_t> times;
    times.reserve(static_cast<std::size_t>(state.max_iterations));
    float value = 0.0f;
    for (auto _ : state) {
        value = value > 0.5f ? 0.1f : 0.9f;
        const Clock::time_point start = Clock::now();
        aeffect->setParameter(aeffect, 2, value);
        times.push_back(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count());
    }
    running.store(false);
    holder.join();

    std::sort(times.begin(), times.end());
    auto at = [&](double fraction) {
        return static_cast<double>(times[static_cast<std::size_t>(fraction * static_cast<double>(times.size() - 1))]);
    };
    state.counters["median_ns"] = at(0.5);
    state.counters["p999_ns"] = at(0.999);
    state.counters["worst_ns"] = static_cast<double>(times.back());
}
BENCHMARK(BM_HostAutomationCallWhileTheBankIsHeld)->Iterations(20000)->UseRealTime();

// One editor's idle without a window to pump, while `range(0)` instances
// (this one among them) have an editor.
void BM_EditorIdleBesideEditors(benchmark::State& state)
{
    ScopedConfigHome configHome;
    static const bool initialised = (moduleInit(), true);
    (void)initialised;
    std::vector<std::unique_ptr<KLVVST24EffectWrapper>> effects;
    for (int64_t i = 0; i < state.range(0); ++i) {
        effects.push_back(std::make_unique<KLVVST24EffectWrapper>(silentHost, makeIdleProcessor));
        AEffect* aeffect = effects.back()->getAeffect();
        ERect* rect = nullptr;
        aeffect->dispatcher(aeffect, effEditGetRect, 0, 0, &rect, 0.0f);
    }
    AEffect* idled = effects.front()->getAeffect();
    for (auto _ : state)
        idled->dispatcher(idled, effEditIdle, 0, 0, nullptr, 0.0f);
}
BENCHMARK(BM_EditorIdleBesideEditors)->Arg(1)->Arg(8);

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
