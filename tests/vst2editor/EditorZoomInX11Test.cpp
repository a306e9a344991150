// The zoom of the built plug-in's editor in a host's window on an X server:
// whoever sizes the host's window (the host when asked, or else the editor
// itself), the window, the editor in it and the rectangle the host is told
// all have the zoomed size, and the window shows what the editor draws at
// that zoom; a host's window that cannot take the size leaves the zoom as it
// was.
#include "EditorWindowFixture.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <vector>

namespace {

// The zoom percentage at the bar's left end.
constexpr KLVRect kZoomPercentage{4, 2, 32, 16};
// Five wheel notches up from 100 %.
constexpr int kNotches = 5;
constexpr int kZoomedWidth = 543;
constexpr int kZoomedHeight = 432;

bool sameSize(const std::optional<ERect>& rect, int width, int height)
{
    return rect && rect->top == 0 && rect->left == 0 && rect->right == width && rect->bottom == height;
}

class ZoomInWindow : public EditorInWindow {
protected:
    // Wheel notches on the percentage, then the pointer away from the
    // editor, so that no hint covers it.
    void turnTheWheelOnThePercentage(int notches, bool up = true)
    {
        const VSTGUI::CPoint at = onScreen(kZoomPercentage, true);
        hand->moveTo(int(at.x), int(at.y));
        for (int notch = 0; notch < notches; ++notch)
            hand->click(up ? 4 : 5);
        hand->moveTo(1200, 780);
    }
    VSTGUI::CPoint hostWindowSize() { return hand->state(window.getWindow()).onRoot.getSize(); }
    VSTGUI::CRect editorOnScreen() { return hand->state(editorWindow()).onRoot; }
    // How many probes of the window differ from the editor drawn in memory.
    int differingFrom(const EditorPreview& drawn, int width, int height, int& probes)
    {
        const X11HostWindow::Pixels shot = window.capture();
        EXPECT_EQ(shot.width, width);
        EXPECT_EQ(shot.height, height);
        return differingProbes(shot, drawn, VSTGUI::CRect(0, 0, width, height), 3, probes);
    }
};

struct SizingHost {
    const char* name;
    bool resizesWindow;
    std::optional<intptr_t> canDo;  // else as resizesWindow says
    bool asked;
};

void PrintTo(const SizingHost& sizing, std::ostream* out)
{
    *out << sizing.name;
}

class HostOfTheZoom : public ZoomInWindow, public testing::WithParamInterface<SizingHost> {};

TEST_P(HostOfTheZoom, WindowEditorAndRectangleTakeTheZoomedSize)
{
    const SizingHost& sizing = GetParam();
    host.resizesWindow = sizing.resizesWindow;
    host.sizeWindowCanDo = sizing.canDo;
    ASSERT_TRUE(openEditor());
    host.duringCall = [&](const HostCall& call) {
        if (call.opcode == audioMasterSizeWindow && sizing.resizesWindow)
            window.resize(call.index, int(call.value));
    };
    host.clearCalls();
    turnTheWheelOnThePercentage(kNotches);
    const VSTGUI::CPoint zoomed(kZoomedWidth, kZoomedHeight);
    ASSERT_TRUE(idleUntil([&] { return hostWindowSize() == zoomed && editorOnScreen().getSize() == zoomed; }))
        << "the host's window has " << hostWindowSize().x << " x " << hostWindowSize().y;
    host.duringCall = nullptr;
    EXPECT_TRUE(sameSize(editor().getRect(), kZoomedWidth, kZoomedHeight));
    EXPECT_EQ(editorOnScreen(), VSTGUI::CRect(kParentX, kParentY, kParentX + kZoomedWidth, kParentY + kZoomedHeight));
    const std::vector<HostCall> requests = host.callsOf({audioMasterSizeWindow});
    ASSERT_EQ(requests.size(), sizing.asked ? size_t(kNotches) : 0u);
    if (sizing.asked) {
        EXPECT_EQ(requests.back(), (HostCall{audioMasterSizeWindow, kZoomedWidth, kZoomedHeight, 0.0f}));
    }

    EditorPreview::Settings settings = EditorPreview::freshInstance();
    settings.zoom = 1.25;
    EditorPreview drawn(settings);
    drawn.idle();
    idleFor(150);
    int probes = 0;
    const int differing = differingFrom(drawn, kZoomedWidth, kZoomedHeight, probes);
    EXPECT_LT(differing, probes / 100) << "of " << probes;
}

INSTANTIATE_TEST_SUITE_P(Hosts, HostOfTheZoom,
                         testing::Values(SizingHost{"ThatCannotSizeItsWindow", false, std::nullopt, false},
                                         SizingHost{"ThatSaysItCanButRefuses", false, 1, true},
                                         SizingHost{"ThatSizesItsWindow", true, std::nullopt, true}),
                         [](const testing::TestParamInfo<SizingHost>& info) { return info.param.name; });

// A window manager keeps the host's window at its size: the zoom is refused,
// and the window shows the editor as it was, at the size the host is told.
// Should the manager grant the request later, it grants the size back too.
TEST_F(ZoomInWindow, HostsWindowThatKeepsItsSizeLeavesTheZoomAsItWas)
{
    host.resizesWindow = false;
    ASSERT_TRUE(openEditor());
    hand->holdTopLevelWindows();
    const std::vector<uint8_t> before = chunk();
    turnTheWheelOnThePercentage(kNotches);
    std::vector<VSTGUI::CPoint> held;
    ASSERT_TRUE(idleUntil([&] {
        const std::vector<VSTGUI::CPoint> more = hand->heldSizeRequests();
        held.insert(held.end(), more.begin(), more.end());
        return held.size() >= 2 * kNotches;
    }));
    idleFor(150);
    EXPECT_EQ(held.back(), VSTGUI::CPoint(435, 346));
    EXPECT_EQ(hostWindowSize(), VSTGUI::CPoint(435, 346));
    EXPECT_EQ(editorOnScreen(), VSTGUI::CRect(kParentX, kParentY, kParentX + 435, kParentY + 346));
    EXPECT_TRUE(sameSize(editor().getRect(), 435, 346));
    EXPECT_TRUE(host.callsOf({audioMasterSizeWindow}).empty());
    EXPECT_EQ(chunk(), before) << "the bank keeps its zoom";
    int probes = 0;
    const int differing = differingFrom(*preview, 435, 346, probes);
    EXPECT_LT(differing, probes / 100) << "of " << probes;
}

// The host has destroyed its window when a chunk's zoom reaches the editor,
// before the editor has heard of it: no window takes the size, and the host
// is told none. The bank keeps the zoom, and the next open in a new window
// applies it.
TEST_F(ZoomInWindow, ZoomInAHostsWindowDestroyedFirstIsRefused)
{
    host.resizesWindow = false;
    ASSERT_TRUE(openEditor());
    turnTheWheelOnThePercentage(kNotches);
    ASSERT_TRUE(idleUntil([&] { return sameSize(editor().getRect(), kZoomedWidth, kZoomedHeight); }));
    const std::vector<uint8_t> zoomedBank = chunk();
    turnTheWheelOnThePercentage(kNotches, false);
    ASSERT_TRUE(idleUntil([&] { return sameSize(editor().getRect(), 435, 346); }));

    hand->destroyWindow(window.getWindow());
    std::vector<uint8_t> chunkToSet = zoomedBank;
    instance->dispatch(effSetChunk, 0, intptr_t(chunkToSet.size()), chunkToSet.data());
    editor().idle();
    EXPECT_TRUE(sameSize(editor().getRect(), 435, 346));
    editor().close();

    X11HostWindow another;
    ASSERT_TRUE(another.open(435, 346, kParentX, kParentY));
    ASSERT_TRUE(editor().open(another.editorParent()));
    EXPECT_TRUE(sameSize(editor().getRect(), kZoomedWidth, kZoomedHeight));
    another.sync();
    EXPECT_EQ(hand->state(another.getWindow()).onRoot.getSize(), VSTGUI::CPoint(kZoomedWidth, kZoomedHeight));
    editor().close();
}

}  // namespace
