// The preset renamed by the user's hand in the built plug-in's editor: a
// right click on the name box opens the text field, and what is typed there
// on a German keyboard, dead keys and the Compose key among it, becomes the
// preset's name.
#include "EditorWindowFixture.h"

#include "ScopedEnvironment.h"
#include "ScopedKeyboardLayout.h"
#include "VstStructures.h"
#include "XtestKeyboard.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <vector>

TEST_F(EditorInWindow, DeadKeysAndComposeSequencesTypeAnAccentedPresetName)
{
    // The compose table of a German desktop; LC_ALL and LC_CTYPE would go first.
    const ScopedEnvironmentVariable all("LC_ALL", nullptr);
    const ScopedEnvironmentVariable characterType("LC_CTYPE", nullptr);
    const ScopedEnvironmentVariable language("LANG", "de_DE.UTF-8");
    const ScopedKeyboardLayout german("de", "compose:ralt");
    if (german.change == LayoutChange::NoSetxkbmap)
        GTEST_SKIP() << "setxkbmap is not installed";
    ASSERT_EQ(german.change, LayoutChange::Done);
    ASSERT_TRUE(openEditor());

    const VSTGUI::CPoint name = onScreen(kPresetNameBox, true);
    hand->moveTo(int(name.x), int(name.y));
    hand->click(3);
    ASSERT_TRUE(idleUntil([&] {
        const WindowState focused = hand->state(hand->focus());
        return focused.viewable && focused.overrideRedirect;
    })) << "no text field took the keys";

    // "Café â œ ßö", word by word; right Alt is the Compose key.
    const std::vector<uint32_t> keys = {
        XKB_KEY_C, XKB_KEY_a, XKB_KEY_f, XKB_KEY_dead_acute, XKB_KEY_e, XKB_KEY_space,
        XKB_KEY_dead_circumflex, XKB_KEY_a, XKB_KEY_space,
        XKB_KEY_Multi_key, XKB_KEY_o, XKB_KEY_e, XKB_KEY_space,
        XKB_KEY_ssharp, XKB_KEY_odiaeresis, XKB_KEY_Return,
    };
    for (uint32_t key : keys)
        ASSERT_TRUE(typeKeysym(hand->get(), key)) << "no key types " << std::hex << key;
    const auto presetName = [&] { return instance->readText(effGetProgramName, 0, kVstProgramNameSize).text; };
    idleUntil([&] { return presetName() != "Default"; });
    EXPECT_EQ(presetName(), "Café â œ ßö");
}
