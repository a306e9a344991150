// The ring that carries the master controller's messages to the editor.
#include "KLV_AAX_EditorMessages.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Empties the ring: it takes until take() returns false, and keeps the order of arrival.
std::vector<std::pair<int32_t, double>> takeAll(KLV_AAX_EditorMessages& messages)
{
    std::vector<std::pair<int32_t, double>> taken;
    int32_t index;
    double value;
    while (messages.take(index, value))
        taken.emplace_back(index, value);
    return taken;
}

TEST(EditorMessages, ComeOutInTheirOrderRoundAfterRound)
{
    KLV_AAX_EditorMessages messages;
    for (int round = 0; round < 3; ++round) {
        std::vector<std::pair<int32_t, double>> sent;
        // One message fewer than the ring holds, so each round starts at another place in it and
        // the wrap falls elsewhere. The values include the round, so a message left from an
        // earlier round would not match.
        for (int32_t i = 0; i < int32_t(KLV_AAX_EditorMessages::kCapacity) - 1; ++i) {
            ASSERT_TRUE(messages.send(17 + i % 43, round + i * 0.5));
            sent.emplace_back(17 + i % 43, round + i * 0.5);
        }
        EXPECT_EQ(takeAll(messages), sent);
    }
    EXPECT_FALSE(messages.takeLoss());
}

TEST(EditorMessages, AFullRingDropsTheNewestAndSaysSoOnce)
{
    KLV_AAX_EditorMessages messages;
    // Exactly kCapacity messages fit; the next one is refused and noted as a loss, which
    // takeLoss() reports once and clears.
    for (uint64_t i = 0; i < KLV_AAX_EditorMessages::kCapacity; ++i)
        ASSERT_TRUE(messages.send(47, double(i)));
    EXPECT_FALSE(messages.send(57, 1.0));
    EXPECT_TRUE(messages.takeLoss());
    EXPECT_FALSE(messages.takeLoss());

    int32_t index;
    double value;
    ASSERT_TRUE(messages.take(index, value));
    // The oldest message is still there, so the refused one overwrote nothing.
    EXPECT_EQ(value, 0.0);
    EXPECT_TRUE(messages.send(58, 1.0));  // room again
    const auto rest = takeAll(messages);
    // kCapacity - 1 old messages and the new 58; the refused 57 never appears.
    ASSERT_EQ(rest.size(), KLV_AAX_EditorMessages::kCapacity);
    EXPECT_EQ(rest.back(), (std::pair<int32_t, double>{58, 1.0}));

    messages.send(59, 1.0);
    messages.discard();
    EXPECT_TRUE(takeAll(messages).empty());
}

}  // namespace
