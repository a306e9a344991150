// The built plug-in's editor in a host's window on an X server, used as a
// user uses it: what it shows, what a knob drag and the preset bar's menus
// tell the host, the window sizes it asks for, and the host's opens, closes,
// keys and hosts that close it at awkward moments.
#include "EditorWindowFixture.h"

#include "HeadlessPlatformFrame.h"
#include "KLVAnimKnob.h"
#include "ScopedEnvironment.h"

#include <xkbcommon/xkbcommon-keysyms.h>

namespace {

bool sameSize(const std::optional<ERect>& rect, int width, int height)
{
    return rect && rect->top == 0 && rect->left == 0 && rect->right == width && rect->bottom == height;
}

// The zoom percentage at the bar's left end, and in its panel the GUI size
// menu.
constexpr KLVRect kZoomPercentage{4, 2, 32, 16};
constexpr KLVRect kGuiSizeMenu{40, 21, 68, 35};
// The front panel's title bar, which shows the rear panel.
constexpr KLVRect kTitleBar{0, 0, 435, 42};

TEST_F(EditorInWindow, OpensAsAChildOfTheHostsWindowAndShowsWhatTheEditorDrawsInMemory)
{
    ASSERT_TRUE(sameSize(editor().getRect(), 435, 346));
    ASSERT_TRUE(openEditor());
    EXPECT_TRUE(sameSize(editor().getRect(), 435, 346));
    ASSERT_NE(editorWindow(), 0u);
    const WindowState child = hand->state(editorWindow());
    EXPECT_TRUE(child.viewable);
    EXPECT_EQ(child.onRoot, VSTGUI::CRect(kParentX, kParentY, kParentX + 435, kParentY + 346));

    const X11HostWindow::Pixels shot = window.capture();
    ASSERT_EQ(shot.width, 435);
    ASSERT_EQ(shot.height, 346);
    int probes = 0;
    const int differing = differingProbes(shot, *preview, VSTGUI::CRect(0, 0, 435, 346), 3, probes);
    EXPECT_LT(differing, probes / 100) << "of " << probes << " probes";
}

TEST_F(EditorInWindow, RearPanelShowsTheVstCredit)
{
    ASSERT_TRUE(openEditor());
    EditorPreview::Settings settings = EditorPreview::freshInstance();
    settings.rearPanel = true;
    EditorPreview rear(settings);
    rear.idle();
    clickOn(kTitleBar);
    idleFor(150);
    // The credit's line, 106..331 by 292..308 of the panel, below the strip:
    // its text is the VST build's.
    int probes = 0;
    const X11HostWindow::Pixels shot = window.capture();
    EXPECT_EQ(differingProbes(shot, rear, VSTGUI::CRect(106, 311, 331, 327), 1, probes), 0) << "of " << probes;
    EXPECT_GT(differingProbes(shot, *preview, VSTGUI::CRect(106, 311, 331, 327), 1, probes), 0)
        << "the front panel is no longer shown";
}

// 300 pixels for the whole range: 60 pixels up from Decay's 0.25 is 0.45.
TEST_F(EditorInWindow, KnobDragIsEditGesturesAtTheHost)
{
    ASSERT_TRUE(openEditor());
    host.clearCalls();
    dragKnobUp(2, 60);
    ASSERT_TRUE(idleUntil([&] { return gestures().size() >= 3 && instance->getParameter(2) == 0.45f; }));
    const std::vector<HostCall> seen = gestures();
    ASSERT_EQ(seen.size() % 3, 0u);
    for (size_t i = 0; i < seen.size(); i += 3) {
        const float value = seen[i + 1].opt;
        EXPECT_EQ(std::vector<HostCall>(seen.begin() + i, seen.begin() + i + 3), editGestures({{2, value}}));
    }
    EXPECT_FLOAT_EQ(seen[1].opt, 0.25f) << "the press reports the value it starts from";
    EXPECT_FLOAT_EQ(seen[seen.size() - 2].opt, 0.45f);
    EXPECT_EQ(host.calls(), seen) << "a knob reaches the host only through its values";
}

TEST_F(EditorInWindow, PresetChosenFromTheMenuReachesTheHostAsItsEightValues)
{
    ASSERT_TRUE(openEditor());
    host.clearCalls();
    const pid_t menuHand = startMenuHand({XKB_KEY_Down, XKB_KEY_Down, XKB_KEY_Down, XKB_KEY_Return});
    clickOn(kPresetNameBox, true);
    ASSERT_TRUE(idleUntil([&] { return gestures().size() >= 24; }));
    EXPECT_TRUE(menuHandTyped(menuHand));
    // "Low & Dark"; the group's begin and end do not reach the host.
    EXPECT_EQ(gestures(), editGestures({{0, 0.5f}, {1, 0.25f}, {2, 0.6f}, {3, 0.75f}, {4, 0.25f}, {5, 0.5f},
                                        {6, 0.0f}, {7, 0.0f}}));
}

TEST_F(EditorInWindow, ZoomFromTheSizeMenuAsksTheHostForTheWindow)
{
    ASSERT_TRUE(openEditor());
    host.duringCall = [&](const HostCall& call) {
        if (call.opcode == audioMasterSizeWindow)
            window.resize(call.index, int(call.value));
    };
    clickOn(kZoomPercentage, true);
    idleFor(60);
    host.clearCalls();
    // From the separator below the title, seven down to 200 %.
    const pid_t menuHand = startMenuHand({XKB_KEY_Down, XKB_KEY_Down, XKB_KEY_Down, XKB_KEY_Down, XKB_KEY_Down,
                                          XKB_KEY_Down, XKB_KEY_Down, XKB_KEY_Return});
    clickOn(kGuiSizeMenu, true);
    ASSERT_TRUE(idleUntil([&] { return !host.callsOf({audioMasterSizeWindow}).empty(); }));
    EXPECT_TRUE(menuHandTyped(menuHand));
    EXPECT_EQ(host.callsOf({audioMasterSizeWindow}), (std::vector<HostCall>{{audioMasterSizeWindow, 870, 692, 0.0f}}));
    EXPECT_TRUE(sameSize(editor().getRect(), 870, 692));
    idleFor(150);
    EXPECT_EQ(hand->state(editorWindow()).onRoot.getSize(), VSTGUI::CPoint(870, 692));
    const X11HostWindow::Pixels shot = window.capture();
    ASSERT_EQ(shot.width, 870);
    // The middle of the Decay knob, at twice its place.
    const KLVRect& decay = preview->knob(2)->rect;
    const VSTGUI::CPoint middle((decay.left + decay.right), 2 * 19 + (decay.top + decay.bottom));
    auto* drawn = static_cast<VSTGUI::HeadlessPlatformFrame*>(preview->getFrame()->getPlatformFrame());
    const VSTGUI::CColor expected = drawn->getPixel(int(middle.x / 2), int(middle.y / 2));
    EXPECT_EQ(shot.at(int(middle.x), int(middle.y)), uint32_t(expected.red << 16 | expected.green << 8 | expected.blue));
}

TEST_F(EditorInWindow, OpensClosesAndOpensAgain)
{
    ASSERT_TRUE(openEditor());
    editor().close();
    window.sync();
    EXPECT_EQ(editorWindow(), 0u);
    instance->setParameter(3, 0.8f);
    ASSERT_TRUE(editor().open(window.editorParent()));
    idleFor(150);
    EXPECT_NE(editorWindow(), 0u);
    EXPECT_TRUE(sameSize(editor().getRect(), 435, 346));
}

TEST_F(EditorInWindow, HostKeepsTheKeysNothingOfTheEditorTakes)
{
    ASSERT_TRUE(openEditor());
    EXPECT_FALSE(editor().keyDown({' ', VKEY_SPACE, 0}));
    EXPECT_FALSE(editor().keyDown({'a', 0, MODIFIER_SHIFT}));
    EXPECT_FALSE(editor().keyUp({' ', VKEY_SPACE, 0}));
}

TEST_F(EditorInWindow, EffCloseWithTheEditorOpenTakesItsWindowAway)
{
    ASSERT_TRUE(openEditor());
    ASSERT_NE(editorWindow(), 0u);
    instance->close();
    window.sync();
    EXPECT_EQ(editorWindow(), 0u);
}

TEST_F(EditorInWindow, OpenWithoutAWindowToOpenInAnswersNo)
{
    ASSERT_TRUE(window.open(435, 346, kParentX, kParentY));
    EXPECT_FALSE(editor().open(reinterpret_cast<void*>(uintptr_t(0x7fffff))));
    {
        const ScopedEnvironmentVariable noDisplay("DISPLAY", nullptr);
        EXPECT_FALSE(editor().open(window.editorParent()));
    }
    editor().idle();
    EXPECT_EQ(editorWindow(), 0u);
    EXPECT_TRUE(editor().open(window.editorParent()));
}

// The host closes the editor while it takes an edit: the editor goes from
// the host's window then, and the rest of the drag reaches nothing.
TEST_F(EditorInWindow, HostThatClosesTheEditorWhileItTakesAKnobsValue)
{
    ASSERT_TRUE(openEditor());
    host.duringCall = [&](const HostCall& call) {
        if (call.opcode == audioMasterAutomate)
            instance->dispatch(effEditClose);
    };
    const VSTGUI::CPoint knob = onScreen(preview->knob(2)->rect);
    hand->moveTo(int(knob.x), int(knob.y));
    hand->button(1, true);
    ASSERT_TRUE(idleUntil([&] { return !host.callsOf({audioMasterAutomate}).empty(); }));
    host.duringCall = nullptr;
    hand->moveTo(int(knob.x), int(knob.y) - 30);
    hand->button(1, false);
    idleFor(100);
    EXPECT_EQ(editorWindow(), 0u);
    EXPECT_EQ(host.callsOf({audioMasterAutomate}).size(), 1u);
    EXPECT_TRUE(editor().open(window.editorParent()));
}

}  // namespace
