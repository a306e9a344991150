// The audio thread renders while the main thread edits, recalls, answers the
// plug-in's requests and runs the direct-data timer, as a host runs them.
#include "AdapterInstance.h"

#include <atomic>
#include <thread>

namespace {

using ThreadedInstance = AdapterInstance;

TEST_F(ThreadedInstance, RenderingAndEditingMeetOnlyThroughTheirSharedFields)
{
    std::atomic<bool> editing{true};
    std::atomic<int> blocks{0};
    std::thread audio([&] {
        std::vector<float> left(128, 0.25f), right(128, -0.25f), outLeft(128), outRight(128);
        const float* inputs[] = {left.data(), right.data()};
        float* outputs[] = {outLeft.data(), outRight.data()};
        while (editing || blocks == 0) {
            instance->render({inputs, outputs, 128});
            ++blocks;
        }
    });

    for (int round = 0; round < 200; ++round) {
        const double value = (round % 10) * 0.1;
        master().setParameterFromGUI(round % kNumParameters, value);
        if (round % 25 == 0) {
            master().setParameterFromGUI(kParamIdBeginGroup, 1.0);
            for (int i = 0; i < kNumParameters; ++i)
                master().setParameterFromGUI(i, value);
            master().setParameterFromGUI(kParamIdEndGroup, 1.0);
        }
        master().setParameter(8 + round % 9, value);
        instance->userEdit(gParameterIds[2], 1.0 - value);
        instance->idle();
    }
    editing = false;
    audio.join();
    instance->idle();
    EXPECT_GT(blocks, 0);
    EXPECT_EQ(instance->automation().numWaitingRequests(), 0);
    EXPECT_EQ(*static_cast<int32_t*>(instance->fieldMemory(15)), 0);
}

}  // namespace
