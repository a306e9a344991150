// The audio thread renders while the main thread edits, recalls, answers the
// plug-in's requests and runs the direct-data timer, as a host runs them; a
// user's touch in the host never waits for the bank that another thread holds.
#include "AdapterInstance.h"
#include "BankHolder.h"

#include <atomic>
#include <thread>

namespace {

using ThreadedInstance = AdapterInstance;

// One thread renders without pause while this one makes 200 rounds of edits, so the two overlap at
// many different points. The checks at the end look for work left behind, not for particular
// values.
TEST_F(ThreadedInstance, RenderingAndEditingMeetOnlyThroughTheirSharedFields)
{
    std::atomic<bool> editing{true};
    std::atomic<int> blocks{0};
    std::thread audio([&] {
        std::vector<float> left(128, 0.25f), right(128, -0.25f), outLeft(128), outRight(128);
        const float* inputs[] = {left.data(), right.data()};
        float* outputs[] = {outLeft.data(), outRight.data()};
        // The second condition guarantees one block even if all the edits finish before this
        // thread starts.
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
        // Walks through slots 8 to 16, one in each round.
        master().setParameter(8 + round % 9, value);
        instance->userEdit(gParameterIds[2], 1.0 - value);
        instance->idle();
    }
    editing = false;
    audio.join();
    // Runs after the last block, to answer what the final round left waiting before the counters
    // are checked.
    instance->idle();
    EXPECT_GT(blocks, 0);
    EXPECT_EQ(instance->automation().numWaitingRequests(), 0);
    EXPECT_EQ(*static_cast<int32_t*>(instance->fieldMemory(15)), 0);
}

TEST_F(ThreadedInstance, AUsersTouchReturnsWhileTheBankIsHeldAndLandsInThePreset)
{
    constexpr int kEdits = 1000;
    // Steps from 0.00 to 1.00 and starts again: edit 100 gives 1.0 and edit 101 gives 0.0.
    auto valueOfEdit = [](int edit) { return (edit % 101) / 100.0; };
    std::atomic<bool> done{false};
    BankHolder holder(*master().presetManager, std::chrono::milliseconds(200), done);
    std::thread hostThread([&] {
        for (int edit = 0; edit < kEdits; ++edit)
            instance->userEdit(gParameterIds[edit % kNumParameters], valueOfEdit(edit));
        done.store(true);
    });
    // Comes before the join, so that edits stuck behind the bank can finish and the test can
    // report it.
    EXPECT_TRUE(holder.release()) << "the touched update waited for the bank";
    hostThread.join();

    const KLVPreset preset = currentPreset();
    // The last pass over the parameters decides the preset. With eight parameters, index 0 was
    // last set by edit 992, and 992 % 101 is 83, so 0.83 is expected. The mapping needs kEdits to
    // be a multiple of kNumParameters.
    for (int index = 0; index < kNumParameters; ++index)
        EXPECT_FLOAT_EQ(preset.values[index], static_cast<float>(valueOfEdit(kEdits - kNumParameters + index))) << index;
}

}  // namespace
