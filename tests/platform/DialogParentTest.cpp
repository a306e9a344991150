// The window named for the dialogs: seen on the thread that named it, in
// nested scopes the innermost, and never on another thread, which cannot
// name one of its own meanwhile.
#include "DialogParent.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

class Window : public DialogParent {
public:
    explicit Window(uint32_t id) : id(id) {}
    void dialogWillRun() override {}
    uint32_t topLevelWindow() override { return id; }
    void adoptWindowsOf(pid_t, uint32_t) override {}

private:
    uint32_t id;
};

TEST(DialogParent, NamedForItsThreadAndItsScopeOnly)
{
    Window outer(1);
    Window inner(2);
    EXPECT_EQ(currentDialogParent(), nullptr);
    {
        const ScopedDialogParent first(&outer);
        EXPECT_EQ(currentDialogParent(), &outer);
        {
            const ScopedDialogParent second(&inner);
            EXPECT_EQ(currentDialogParent(), &inner);
        }
        EXPECT_EQ(currentDialogParent(), &outer);

        DialogParent* seenElsewhere = &inner;
        DialogParent* namedElsewhere = &inner;
        std::thread([&] {
            seenElsewhere = currentDialogParent();
            Window another(3);
            const ScopedDialogParent refused(&another);
            namedElsewhere = currentDialogParent();
        }).join();
        EXPECT_EQ(seenElsewhere, nullptr);
        EXPECT_EQ(namedElsewhere, nullptr) << "another thread names nothing while this one has a window named";
        EXPECT_EQ(currentDialogParent(), &outer);
    }
    EXPECT_EQ(currentDialogParent(), nullptr);

    // Once this thread's scopes have closed, another thread may name its own.
    DialogParent* namedElsewhere = nullptr;
    std::thread([&] {
        Window another(3);
        const ScopedDialogParent named(&another);
        namedElsewhere = currentDialogParent();
    }).join();
    EXPECT_NE(namedElsewhere, nullptr);
    EXPECT_EQ(currentDialogParent(), nullptr);
}

}  // namespace
