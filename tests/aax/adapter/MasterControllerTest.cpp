/*
 * Calls the master controller as the editor and the host do, and checks where each value ends up:
 * at the host, in the working preset or in the messages to the editor. A value from the GUI
 * reaches the host only as a request, and processAutomationRequests() makes the host model carry
 * it out and echo it back. Tests therefore look at the state before and after that call. A recall
 * puts its values between a begin and an end message and stays in flight until the echoes are in
 * or a new edit ends it.
 */
#include "AdapterInstance.h"

#include "NSUserDefaults.h"

#include <cstring>

namespace {

using MasterController = AdapterInstance;

TEST_F(MasterController, AKnobTurnGoesToTheHostAndThePreset)
{
    master().setParameterFromGUI(3, 0.7);
    EXPECT_EQ(instance->automation().numValueRequests(), 1);
    // The preset has the value at once, while the host still has only a request.
    EXPECT_FLOAT_EQ(currentPreset().values[3], 0.7f);
    instance->processAutomationRequests();
    EXPECT_DOUBLE_EQ(hostValue(3), 0.7);
    // The knob already stands where the user put it, so neither the turn nor its echo sends it a
    // message.
    EXPECT_TRUE(editor.received().empty());
}

TEST_F(MasterController, TheHostGetsAClampedValueAndThePresetClampsItsOwn)
{
    master().setParameterFromGUI(3, 1.5);
    instance->processAutomationRequests();
    EXPECT_DOUBLE_EQ(hostValue(3), 1.0);
    EXPECT_FLOAT_EQ(currentPreset().values[3], 1.0f);
}

TEST_F(MasterController, MessagesReachTheEditorAndReservedValuesWait)
{
    const double pending12Before = master().pendingValues[12];
    master().setParameter(17, 3.0);
    master().setParameter(47, 1.25);
    // 17 and 47 are messages for the editor only: they leave the pending values alone and ask
    // nothing of the host.
    EXPECT_EQ(editor.received(), (std::vector<std::pair<int, double>>{{17, 3.0}, {47, 1.25}}));
    EXPECT_FALSE(master().pendingFlag);
    EXPECT_EQ(master().pendingValues[12], pending12Before);
    EXPECT_EQ(instance->automation().numWaitingRequests(), 0);

    master().setParameter(12, 0.3);
    EXPECT_EQ(editor.received().back(), (std::pair<int, double>{12, 0.3}));
    // Index 12 is also kept, as both pending and current value, and raises the flag.
    EXPECT_EQ(master().pendingValues[12], 0.3);
    EXPECT_EQ(master().currentValues[12], 0.3);
    EXPECT_TRUE(master().pendingFlag);
}

TEST_F(MasterController, GlobalValuesUseTheUserDefaults)
{
    double value = 0.42;
    // With nothing stored the result is false and the value stays as the caller set it.
    EXPECT_FALSE(master().getGlobalValue(31, &value));
    EXPECT_EQ(value, 0.42);
    master().setGlobalValue(31, 0.0);
    // Zero is stored as -1.0, which keeps it apart from a missing key, read by doubleForKey() as
    // 0. Reading it back gives false again, but this time the value is written.
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->doubleForKey("KLV Tessarune: 31"), -1.0);
    EXPECT_FALSE(master().getGlobalValue(31, &value));
    EXPECT_EQ(value, 0.0);
    master().setGlobalValue(31, 7.0);
    EXPECT_TRUE(master().getGlobalValue(31, &value));
    // A stored value above the range reads back as 1.0.
    EXPECT_EQ(value, 1.0);
}

TEST_F(MasterController, HostUpdatesReachTheModelOnlyWhenTouchedByAUser)
{
    const char* damp = gParameterIds[3];
    instance->automate(damp, 0.6);
    // Automation without a touch leaves the model at its 0.25; the same parameter moved by a user
    // goes through.
    EXPECT_EQ(master().currentValues[3], 0.25);
    instance->userEdit(damp, 0.65);
    EXPECT_DOUBLE_EQ(master().currentValues[3], 0.65);
}

// The preset bar's recall: 58, the preset's values, 59.
class Recall : public AdapterInstance {
protected:
    // The values must come between the two group messages, or each would be stored as an edit of
    // its own.
    void recall(const double (&values)[kNumParameters])
    {
        master().setParameterFromGUI(kParamIdBeginGroup, 1.0);
        for (int i = 0; i < kNumParameters; ++i)
            master().setParameterFromGUI(i, values[i]);
        master().setParameterFromGUI(kParamIdEndGroup, 1.0);
    }
    // Each value differs from the host's, so each is echoed.
    static constexpr double kAllChanged[kNumParameters] = {0.6, 0.35, 0.45, 0.55, 0.65, 0.7, 0.2, 1.0};
    // Output, Mix and Bypass as the host has them, as a recall always repeats the global values.
    static constexpr double kGlobalsKept[kNumParameters] = {0.5, 0.25, 0.45, 0.55, 0.65, 0.7, 0.2, 0.0};
};

TEST_F(Recall, CountsTheGroupAndStoresNothingOfIt)
{
    const KLVPreset before = currentPreset();
    recall(kAllChanged);
    // One less than the number of values sent: eight values give 7.
    EXPECT_EQ(master().expectedEchoes, 7);
    EXPECT_EQ(master().editCounter, -1);
    EXPECT_TRUE(master().recallInFlight);
    // Compared byte for byte, since not even a rounded copy of a recalled value may be written to
    // the preset.
    EXPECT_EQ(std::memcmp(currentPreset().values, before.values, sizeof before.values), 0);
}

TEST_F(Recall, TheHostsEchoesAreBracketedAndEndTheGroup)
{
    recall(kAllChanged);
    instance->processAutomationRequests();
    // The GUI's own 58 and 59, then the bracket around the echoes.
    EXPECT_EQ(editor.indices(), (std::vector<int>{58, 59, 58, 59}));
    EXPECT_FALSE(master().recallInFlight);
    EXPECT_EQ(master().expectedEchoes, 0);
    for (int i = 0; i < kNumParameters; ++i)
        EXPECT_DOUBLE_EQ(master().currentValues[i], kAllChanged[i]) << i;

    // Once the group has ended, an ordinary edit is stored in the preset again.
    master().setParameterFromGUI(2, 0.9);
    EXPECT_FLOAT_EQ(currentPreset().values[2], 0.9f);
}

TEST_F(Recall, AnEditAfterAGroupWhoseEchoesNeverAllCameIsStored)
{
    // Output, Mix and Bypass equal what the host already has and bring no echo, so only five of
    // the eight come and the closing 59 is still owed.
    recall(kGlobalsKept);
    instance->processAutomationRequests();  // five echoes of the eight awaited
    EXPECT_TRUE(master().recallInFlight);
    EXPECT_EQ(editor.indices(), (std::vector<int>{58, 59, 58}));

    // The new edit ends the stale group first, which sends the missing 59, and is then stored.
    // Otherwise it would be taken for a part of the recall and lost from the preset.
    master().setParameterFromGUI(2, 0.9);
    EXPECT_FALSE(master().recallInFlight);
    EXPECT_EQ(editor.indices(), (std::vector<int>{58, 59, 58, 59}));
    EXPECT_FLOAT_EQ(currentPreset().values[2], 0.9f);
    // The late echo of this edit must not change what was stored.
    instance->processAutomationRequests();
    EXPECT_FLOAT_EQ(currentPreset().values[2], 0.9f);
}

TEST_F(Recall, AGroupWithoutValuesAwaitsNothing)
{
    master().setParameterFromGUI(kParamIdBeginGroup, 1.0);
    // No value was sent, so no echo can come; waiting for one would keep the host's next edit out
    // of the preset.
    master().setParameterFromGUI(kParamIdEndGroup, 1.0);
    EXPECT_FALSE(master().recallInFlight);
    instance->userEdit(gParameterIds[5], 0.8);
    EXPECT_FLOAT_EQ(currentPreset().values[5], 0.8f);
}

}  // namespace
