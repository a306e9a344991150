/*
 * Compares the parameter tables with literal expected values, then fills them a second time to
 * check that the identifier pointers stay the same.
 */
#include "KLVAAXParameterTables.h"

#include <gtest/gtest.h>

namespace {

TEST(AAXParameterTables, IdentifiersCarryTheIndexAndTheName)
{
    const char* expected[kNumParameterSlots] = {
        "0: Output", "1: Mix", "2: Decay", "3: Damp", "4: Transpose", "5: Tune", "6: Detune", "7: Bypass",
        "8:  ", "9:  ", "10:  ", "11:  ", "12:  ", "13:  ", "14:  ", "15:  ", "16:  "};
    for (int i = 0; i < kNumParameterSlots; ++i)
        EXPECT_STREQ(gParameterIds[i], expected[i]) << i;
}

TEST(AAXParameterTables, EveryParameterHasADataPortAndNothingIsPublished)
{
    const uint8_t expected[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    // The length of expected sets the range, so the first ten flags are compared.
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), std::begin(gParameterAutomatable)));
    for (int32_t entry : gMeterSlotList)
        EXPECT_EQ(entry, -1);
    int32_t list[kMeterSlotListSize];
    // Filled with 7 first, so an entry that buildMeterSlotList left unwritten could not pass as
    // -1.
    std::fill(std::begin(list), std::end(list), 7);
    buildMeterSlotList(list);
    for (int32_t entry : list)
        EXPECT_EQ(entry, -1);
}

TEST(AAXParameterTables, FillingAgainKeepsTheIdentifiers)
{
    char* before[kNumParameterSlots];
    // Copies the pointers and not the text, so new strings with equal text would still fail.
    std::copy(std::begin(gParameterIds), std::end(gParameterIds), before);
    fillAAXParameterTables();
    EXPECT_TRUE(std::equal(std::begin(before), std::end(before), std::begin(gParameterIds)));
}

}  // namespace
