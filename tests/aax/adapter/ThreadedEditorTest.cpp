// Chunks restored on a thread of the host's while the editor is open on the
// main thread: the preset manager's messages wait for the host's timer, and
// the editor shows the last chunk once the host has caught up. And the ring
// that carries them, with several threads sending at once.
#include "AAXEditorUser.h"
#include "AdapterInstance.h"
#include "KLVAnimKnob.h"
#include "KLVTessaruneEditor.h"
#include "KLV_TsRn_0x010900_KLV_AAXWrapper_GUI.h"

#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(ThreadedEditor, ChunkLoadsOnTheHostsThreadReachTheOpenEditorOnItsTimer)
{
    ScopedConfigHome home;
    std::string error;
    auto instance = AAXHostInstance::create(adapterEffect(), 1, error);
    ASSERT_TRUE(instance) << error;
    AAXEditorUser user(*instance);
    user.open();

    instance->userEdit(gParameterIds[2], 0.9);
    instance->processAutomationRequests();
    const std::vector<std::byte> chunks[] = {bankChunkWithZoom(*instance, 100), bankChunkWithZoom(*instance, 150)};
    std::atomic<bool> loading{true};
    std::thread hostThread([&] {
        for (int load = 0; load < 100; ++load)
            instance->setChunk(kBankChunk, chunks[load % 2]);
        loading = false;
    });
    while (loading)
        user.runMainThread();
    hostThread.join();
    user.runMainThread(2);

    auto& gui = dynamic_cast<KLV_TsRn_0x010900_KLV_AAXWrapper_GUI&>(instance->gui()->object());
    EXPECT_EQ(gui.getEditor()->getZoom(), 1.5);
    EXPECT_EQ(user.window().size.horz, 652.0f);
    const auto& product = static_cast<KLVTessaruneEditor&>(*gui.getEditor()->getProductEditor());
    EXPECT_NEAR(product.knobs[2]->value, 0.9, 1e-6);
}

TEST(ThreadedEditorMessages, EverySendersMessagesArriveOnceAndInTheirOrder)
{
    constexpr int kSenders = 3;
    constexpr int kMessagesEach = 2000;
    KLV_AAX_EditorMessages messages;
    std::vector<std::thread> senders;
    for (int sender = 0; sender < kSenders; ++sender)
        senders.emplace_back([&messages, sender] {
            for (int n = 0; n < kMessagesEach;)
                if (messages.send(sender, double(n)))
                    ++n;
                else
                    std::this_thread::yield();
        });

    int next[kSenders] = {};
    int taken = 0;
    while (taken < kSenders * kMessagesEach) {
        int32_t sender;
        double value;
        if (!messages.take(sender, value)) {
            std::this_thread::yield();
            continue;
        }
        ASSERT_TRUE(sender >= 0 && sender < kSenders);
        ASSERT_EQ(value, double(next[sender])) << sender;
        ++next[sender];
        ++taken;
    }
    for (std::thread& thread : senders)
        thread.join();
    messages.takeLoss();
    int32_t index;
    double value;
    EXPECT_FALSE(messages.take(index, value));
}

}  // namespace
