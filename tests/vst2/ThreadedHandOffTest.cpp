// Host automation on one thread, the editor's edits and idle on another and
// the audio on a third: when they stop, the host, the processor and the
// editor hold the same value of every parameter. And automation never waits
// for the bank that another thread holds.
#include "AdapterFixture.h"

#include "BankHolder.h"
#include "KLVPresetManager.h"
#include "KLVVST24MasterController.h"
#include "KLVViewWrapper.h"

#include <atomic>
#include <random>
#include <thread>

namespace {

constexpr int kRounds = 4000;

using ThreadedHandOff = AdapterFixture;

TEST_F(ThreadedHandOff, HostProcessorAndEditorAgreeAfterConcurrentChanges)
{
    // The test looks at nothing but the last value of each parameter, so the thousands of records
    // in between are not needed.
    processor->keepBlocks = false;
    view.keepAll = false;
    auto* editorView = new KLVViewWrapper(effect->getMasterController());
    // The threads spin on this until all three exist. Without it the first could be done before
    // the last has started, and little would overlap.
    std::atomic<bool> started{false};

    std::thread automation([&] {
        // Each thread has its own generator, since one must not be shared without a lock. The
        // fixed seeds repeat the values, though not the way the threads interleave.
        std::mt19937 random(1);
        while (!started.load()) {
        }
        for (int round = 0; round < kRounds; ++round)
            instance->setParameter(static_cast<int32_t>(random() % 8), static_cast<float>(random() % 1000) / 1000.0f);
    });
    std::thread editor([&] {
        std::mt19937 random(2);
        while (!started.load()) {
        }
        for (int round = 0; round < kRounds; ++round) {
            editorView->setParameterFromGUI(static_cast<int>(random() % 8), static_cast<double>(random() % 1000) / 1000.0);
            // One idle for every four edits, 1000 in all, on the same thread as the edits, just as
            // an editor's idle and its mouse handling share a thread.
            if (round % 4 == 0)
                effect->pushChangesToEditor();
        }
    });
    std::thread audio([&] {
        float silence[32] = {};
        float out[32];
        float* in[2] = {silence, silence};
        float* outs[2] = {out, out};
        AEffect* aeffect = instance->aeffect();
        while (!started.load()) {
        }
        for (int round = 0; round < kRounds; ++round)
            aeffect->processReplacing(aeffect, in, outs, 32);
    });
    started.store(true);
    automation.join();
    editor.join();
    audio.join();
    // Released after the joins, because the editor thread uses the view until its last round.
    editorView->release();

    // The last changes may have come after the last concurrent block or idle. One more of each
    // delivers what is still pending, before anything is compared.
    runBlock();
    effect->pushChangesToEditor();
    for (int index = 0; index < 8; ++index) {
        const float hostValue = instance->getParameter(index);
        // The processor holds doubles. Cast to float, the value can be compared exactly with what
        // the host reads.
        EXPECT_EQ(static_cast<float>(processor->lastValue[index]), hostValue) << "parameter " << index;
        EXPECT_EQ(static_cast<float>(view.lastValue[index]), hostValue) << "parameter " << index;
    }
}

TEST_F(ThreadedHandOff, AutomationReturnsWhileTheBankIsHeldAndTheChunkKeepsItsLastValues)
{
    constexpr int kCalls = 1000;
    // Runs from 0.00 to 1.00 in steps of a hundredth and starts again after 101 calls, so
    // neighbouring calls carry different values.
    auto valueOfCall = [](int call) { return static_cast<float>(call % 101) / 100.0f; };
    processor->keepBlocks = false;
    KLVPresetManager& manager = *effect->getMasterController()->getPresetManager();

    std::atomic<bool> done{false};
    BankHolder holder(manager, std::chrono::milliseconds(200), done);
    std::thread automation([&] {
        for (int call = 0; call < kCalls; ++call)
            instance->setParameter(call % kNumParameters, valueOfCall(call));
        // Set after the last call, this tells the holder that automation got through while the
        // bank was held.
        done.store(true);
    });
    // Released before the join, so that a call stuck on the bank could still finish and the join
    // would return.
    EXPECT_TRUE(holder.release()) << "setParameter waited for the bank";
    automation.join();

    void* data = nullptr;
    const auto size = static_cast<int>(instance->dispatch(effGetChunk, 0, 0, &data));
    // The chunk is decoded by a second manager, so the test checks what the host would save and
    // not the live bank.
    KLVPresetManager reader(nullptr);
    reader.setChunk(static_cast<const uint8_t*>(data), size);
    std::lock_guard lock(reader.bankLock());
    for (int index = 0; index < kNumParameters; ++index) {
        // The last round of calls decides. With eight parameters, index 3 was last set by call
        // 1000 - 8 + 3 = 995, and 995 % 101 = 86 gives 0.86. This needs kCalls to be a multiple of
        // kNumParameters.
        const float last = valueOfCall(kCalls - kNumParameters + index);
        const bool global = getParameterFlags(index) & kParamGlobal;
        for (int p = 0; p < kNumPresets; ++p) {
            // A global parameter has to match in all presets, the others just in the current one,
            // since automation does not touch the rest.
            if (global || p == reader.currentPreset) {
                EXPECT_EQ(reader.workingBank[p].values[index], last) << "parameter " << index << ", preset " << p;
            }
        }
    }
}

// The editor idles on its thread while the host automates from its audio
// thread and makes and ends other instances on a third: every idle compares
// this instance's state before and after its events, and the host hears of
// no change, for automation reaches it as parameter changes.
TEST_F(ThreadedHandOff, EditorIdlesWhileTheHostAutomatesAndInstancesComeAndGo)
{
    constexpr int kIdles = 2000;
    constexpr int kOtherInstances = 20;
    processor->keepBlocks = false;
    view.keepAll = false;
    std::atomic<bool> started{false};
    std::thread automation([&] {
        std::mt19937 random(3);
        while (!started.load()) {
        }
        for (int round = 0; round < kRounds; ++round)
            instance->setParameter(static_cast<int32_t>(random() % 8), static_cast<float>(random() % 1000) / 1000.0f);
    });
    std::thread instances([&] {
        while (!started.load()) {
        }
        for (int made = 0; made < kOtherInstances; ++made) {
            RecordingHost otherHost;
            AEffect* other = otherHost.create(
                [](audioMasterCallback callback) { return (new KLVVST24EffectWrapper(callback))->getAeffect(); });
            PluginInstance(other).close();
        }
    });
    started.store(true);
    AEffect* aeffect = instance->aeffect();
    for (int idle = 0; idle < kIdles; ++idle)
        aeffect->dispatcher(aeffect, effEditIdle, 0, 0, nullptr, 0.0f);
    automation.join();
    instances.join();
    EXPECT_TRUE(host.callsOf({audioMasterUpdateDisplay}).empty());
}

}  // namespace
