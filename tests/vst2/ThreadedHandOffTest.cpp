// Host automation on one thread, the editor's edits and idle on another and
// the audio on a third: when they stop, the host, the processor and the
// editor hold the same value of every parameter.
#include "AdapterFixture.h"

#include "KLVViewWrapper.h"

#include <atomic>
#include <random>
#include <thread>

namespace {

constexpr int kRounds = 4000;

using ThreadedHandOff = AdapterFixture;

TEST_F(ThreadedHandOff, HostProcessorAndEditorAgreeAfterConcurrentChanges)
{
    processor->keepBlocks = false;
    view.keepAll = false;
    KLVViewWrapper editorView(effect->getMasterController());
    std::atomic<bool> started{false};

    std::thread automation([&] {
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
            editorView.setParameterFromGUI(static_cast<int>(random() % 8), static_cast<double>(random() % 1000) / 1000.0);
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

    runBlock();
    effect->pushChangesToEditor();
    for (int index = 0; index < 8; ++index) {
        const float hostValue = instance->getParameter(index);
        EXPECT_EQ(static_cast<float>(processor->lastValue[index]), hostValue) << "parameter " << index;
        EXPECT_EQ(static_cast<float>(view.lastValue[index]), hostValue) << "parameter " << index;
    }
}

}  // namespace
