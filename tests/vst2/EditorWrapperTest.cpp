// The VST editor in process, driven through the effect's dispatcher as a
// host drives it: its rectangle, opens and closes, the values it shows, the
// window sizes it asks for, keys, and hosts that close it at awkward moments.
#include "EditorFixture.h"

#include "KLVAnimKnob.h"
#include "KLVGuiGlobals.h"
#include "KLVPresetBarEditor.h"
#include "KLVPresetManager.h"
#include "KLVTextLabel.h"
#include "PlatformOptionMenu.h"
#include "PresetBarMenuButton.h"

#include <cstring>
#include <mutex>
#include <optional>
#include <string>

namespace {

using Steinberg::ViewRect;

// ERect is ordered top, left, bottom, right, so the height comes before the width: scale 2 gives
// 692 and 870.
ERect frontPanelWithBar(int scale = 1)
{
    return {0, 0, int16_t(346 * scale), int16_t(435 * scale)};
}

// A host side that got no rectangle counts as different.
bool sameRect(const std::optional<ERect>& rect, const ERect& expected)
{
    return rect && rect->top == expected.top && rect->left == expected.left && rect->bottom == expected.bottom &&
           rect->right == expected.right;
}

// The request carries the width as its index and the height as its value, the reverse of ERect's
// order.
HostCall sizeRequest(int width, int height)
{
    return {audioMasterSizeWindow, width, height, 0.0f};
}

TEST_F(InProcessEditor, RectangleIsTheFrontPanelWithTheBarBeforeAndAfterTheOpen)
{
    EXPECT_TRUE(sameRect(editor().getRect(), frontPanelWithBar()));
    ASSERT_TRUE(editor().open(hostWindow()));
    EXPECT_TRUE(sameRect(editor().getRect(), frontPanelWithBar()));
    EXPECT_EQ(view()->getFrame()->getViewSize(), VSTGUI::CRect(0, 0, 435, 346));
    // The host already knows the size from the rectangle, so opening must not ask for it again.
    EXPECT_TRUE(sizeRequests().empty());
}

TEST_F(InProcessEditor, OpenShowsTheInstancesValuesAndTheVstCredit)
{
    // Set before the open, so the view has to fetch the value while it is being built and cannot
    // rely on a change notice.
    instance->setParameter(3, 0.8f);
    ASSERT_TRUE(editor().open(hostWindow()));
    EXPECT_FLOAT_EQ(float(productEditor().knobs[3]->value), 0.8f);
    EXPECT_STREQ(productEditor().valueLabels[3]->text, "80 %");
    ASSERT_NE(productEditor().creditLabel, nullptr);
    EXPECT_STREQ(productEditor().creditLabel->text, "VST PlugIn Technology by Steinberg");
}

// Each open after a close makes a new view; an open while open closes the
// first view before it makes the next.
TEST_F(InProcessEditor, OpensAgainAfterACloseAndAfterAnOpen)
{
    for (bool closeBetween : {true, false}) {
        ASSERT_TRUE(editor().open(hostWindow()));
        KLVViewWrapper* first = view();
        // The extra reference keeps the first view alive after the wrapper lets it go. Its frame
        // can then still be asked for, and the new view cannot reuse its address and spoil the
        // comparison.
        first->addRef();
        if (closeBetween) {
            editor().close();
            EXPECT_EQ(view(), nullptr);
            EXPECT_FALSE(editorWrapper()->isOpen());
        }
        ASSERT_TRUE(editor().open(hostWindow()));
        EXPECT_NE(view(), first);
        EXPECT_EQ(first->getFrame(), nullptr) << "the first view left the window";
        EXPECT_NE(view()->getFrame(), nullptr);
        first->release();
        EXPECT_STREQ(productEditor().valueLabels[0]->text, "0.0 dB");
        editor().close();
    }
}

// After a failed open the editor must behave as closed: the rectangle is still answered, idle and
// close do nothing harmful, and a later open with a real window works.
TEST_F(InProcessEditor, OpenThatMakesNoWindowAnswersNoAndLeavesTheEditorClosed)
{
    EXPECT_FALSE(editor().open(nullptr));
    EXPECT_FALSE(editorWrapper()->isOpen());
    EXPECT_TRUE(sameRect(editor().getRect(), frontPanelWithBar()));
    editor().idle();
    editor().close();
    EXPECT_TRUE(editor().open(hostWindow()));
    EXPECT_TRUE(editorWrapper()->isOpen());
}

TEST_F(InProcessEditor, CloseTwiceAndEffCloseWithTheEditorOpenAreHarmless)
{
    ASSERT_TRUE(editor().open(hostWindow()));
    editor().close();
    editor().close();
    ASSERT_TRUE(editor().open(hostWindow()));
    editor().idle();
    // Ends the effect with its view still open, so the effect has to close the editor itself.
    instance->close();
}

TEST_F(InProcessEditor, KnobDragIsEditGesturesAtTheHostAndNothingElse)
{
    ASSERT_TRUE(editor().open(hostWindow()));
    host.clearCalls();
    // 300 pixels for the whole range.
    drag(productEditor().knobs[2]->rect, 0, -60);
    // Sixty pixels of 300 are a fifth of the range, and up raises the value: 0.25 + 0.2 = 0.45.
    // The first gesture repeats the starting value.
    EXPECT_EQ(gestures(), editGestures({{2, 0.25f}, {2, 0.45f}}));
    // Compares the full call log, so that any other call made to the host during the drag fails
    // the test.
    EXPECT_EQ(host.calls(), gestures());
    EXPECT_FLOAT_EQ(instance->getParameter(2), 0.45f);
}

TEST_F(InProcessEditor, PresetChosenFromTheMenuReachesTheHostAsItsEightValues)
{
    ASSERT_TRUE(editor().open(hostWindow()));
    host.clearCalls();
    // Stands in for the popup and picks entry 3 at once, so the click below returns with the
    // choice made.
    VSTGUI::setPlatformMenuRunner([](const VSTGUI::PlatformMenuRequest&) { return 3; });
    const KLVRect nameBox{154, 2, 300, 16};
    click(nameBox, true);
    // The runner is global and would answer the menus of later tests too.
    VSTGUI::setPlatformMenuRunner(nullptr);
    EXPECT_EQ(gestures(), editGestures({{0, 0.5f}, {1, 0.25f}, {2, 0.6f}, {3, 0.75f}, {4, 0.25f}, {5, 0.5f},
                                        {6, 0.0f}, {7, 0.0f}}));
    EXPECT_FLOAT_EQ(instance->getParameter(3), 0.75f);
}

struct SizingHost {
    const char* what;
    bool resizesWindow;
    std::optional<intptr_t> canDo;  // else as resizesWindow says
    bool asked;
    bool sizesItsWindow;
};

const SizingHost kSizingHosts[] = {
    {"a host that sizes its window", true, std::nullopt, true, true},
    {"a host that cannot", false, std::nullopt, false, false},
    {"a host that does not say", true, 0, false, false},
    {"a host that says it can but refuses", false, 1, true, false},
};

// The percentage at the bar's left end, in frame pixels at zoom 1.
const VSTGUI::CPoint kOnZoomPercentage(18, 9);

// A host that does not size its window has the editor size it: the
// rectangle, the frame and the host's window take the zoomed size.
TEST_F(InProcessEditor, ZoomGetsItsWindowFromTheHostOrSizesTheHostsWindowItself)
{
    for (const SizingHost& sizing : kSizingHosts) {
        host.resizesWindow = sizing.resizesWindow;
        host.sizeWindowCanDo = sizing.canDo;
        ASSERT_TRUE(editor().open(hostWindow())) << sizing.what;
        host.clearCalls();
        view()->setZoom(2.0);
        EXPECT_EQ(sizeRequests(), sizing.asked ? std::vector<HostCall>{sizeRequest(870, 692)} : std::vector<HostCall>{})
            << sizing.what;
        EXPECT_TRUE(sameRect(editor().getRect(), frontPanelWithBar(2))) << sizing.what;
        EXPECT_EQ(view()->getMaxSize(), VSTGUI::CPoint(870, 692)) << sizing.what;
        EXPECT_EQ(view()->getFrame()->getViewSize().getSize(), VSTGUI::CPoint(870, 692)) << sizing.what;
        EXPECT_EQ(screen().getParentSize(), sizing.sizesItsWindow ? VSTGUI::CPoint(435, 346) : VSTGUI::CPoint(870, 692))
            << sizing.what << ": the editor sizes the host's window only for a host that does not";
        view()->setZoom(1.0);
        EXPECT_TRUE(sameRect(editor().getRect(), frontPanelWithBar())) << sizing.what;
        EXPECT_EQ(screen().getParentSize(), VSTGUI::CPoint(435, 346)) << sizing.what;
        editor().close();
    }
}

// In a host's window that keeps its size, a zoom the host does not size the
// window for is refused: the editor shows what it showed, the host is told
// the size it had, and the bank keeps its zoom.
TEST_F(InProcessEditor, ZoomThatNoWindowTakesLeavesTheEditorAsItWas)
{
    for (const SizingHost& sizing : kSizingHosts) {
        host.resizesWindow = sizing.resizesWindow;
        host.sizeWindowCanDo = sizing.canDo;
        setZoomPercent(100);
        ASSERT_TRUE(editor().open(hostWindow())) << sizing.what;
        screen().setParentResizable(false);
        host.clearCalls();
        for (int notch = 0; notch < 5; ++notch)
            screen().wheel(kOnZoomPercentage, 1.0f);
        const bool zoomed = sizing.sizesItsWindow;
        EXPECT_EQ(sizeRequests().size(), sizing.asked ? 5u : 0u) << sizing.what;
        EXPECT_TRUE(sameRect(editor().getRect(), zoomed ? ERect{0, 0, 432, 543} : frontPanelWithBar()))
            << sizing.what;
        EXPECT_EQ(view()->getFrame()->getViewSize().getSize(),
                  zoomed ? VSTGUI::CPoint(543, 432) : VSTGUI::CPoint(435, 346))
            << sizing.what;
        EXPECT_EQ(view()->getZoom(), zoomed ? 432.0 / 346 : 1.0) << sizing.what;
        EXPECT_EQ(view()->getFrame()->getTransform().scaleY, view()->getZoom()) << sizing.what;
        EXPECT_STREQ(view()->zoomButton->text, zoomed ? "125%" : "100%") << sizing.what;
        EXPECT_EQ(zoomPercent(), zoomed ? 125 : 100) << sizing.what;
        EXPECT_EQ(screen().getParentSize(), VSTGUI::CPoint(435, 346)) << sizing.what;
        editor().close();
    }
}

TEST_F(InProcessEditor, SizeTheHostHasAlreadyIsNotAskedForAgain)
{
    ASSERT_TRUE(editor().open(hostWindow()));
    host.clearCalls();
    ViewRect same(0, 0, 435, 346);
    EXPECT_EQ(editorWrapper()->resizeView(view(), &same), Steinberg::kResultTrue);
    // The request is answered with success but without any call to the host, not even the question
    // whether it can size windows.
    EXPECT_TRUE(host.calls().empty());
}

// A zoom the bank keeps applies when the editor opens, and the host hears of
// the new size after the open: from the rectangle it asks for, or else from
// a request at the next idle.
TEST_F(InProcessEditor, StoredZoomReachesTheHostAfterTheOpen)
{
    for (bool hostAsksForTheRectangle : {false, true}) {
        setZoomPercent(200);
        host.clearCalls();
        ASSERT_TRUE(editor().open(hostWindow()));
        // Neither the request nor the question about it may be sent while the host is still inside
        // its own open call.
        EXPECT_TRUE(host.callsOf({audioMasterSizeWindow, audioMasterCanDo}).empty()) << "nothing from inside the open";
        if (hostAsksForTheRectangle) {
            // Reading the rectangle tells the host the new size, so the request that was waiting
            // for the idle is no longer needed.
            EXPECT_TRUE(sameRect(editor().getRect(), frontPanelWithBar(2)));
        }
        editor().idle();
        // The second idle shows that the request is sent once and not repeated.
        editor().idle();
        EXPECT_EQ(sizeRequests(),
                  hostAsksForTheRectangle ? std::vector<HostCall>{} : std::vector<HostCall>{sizeRequest(870, 692)});
        EXPECT_TRUE(sameRect(editor().getRect(), frontPanelWithBar(2)));
        editor().close();
    }
}

// A zoom the bank keeps, in a host's window that keeps its size: the editor
// opens at the window's size, and the bank keeps the zoom for a later open.
TEST_F(InProcessEditor, StoredZoomInAWindowThatKeepsItsSizeOpensAtTheWindowsSize)
{
    setZoomPercent(200);
    host.resizesWindow = false;
    setHostWindowsKeepTheirSize(true);
    host.clearCalls();
    ASSERT_TRUE(editor().open(hostWindow()));
    EXPECT_TRUE(sameRect(editor().getRect(), frontPanelWithBar()));
    EXPECT_EQ(view()->getFrame()->getViewSize().getSize(), VSTGUI::CPoint(435, 346));
    EXPECT_EQ(view()->getZoom(), 1.0);
    EXPECT_STREQ(view()->zoomButton->text, "100%");
    editor().idle();
    editor().idle();
    EXPECT_TRUE(host.callsOf({audioMasterSizeWindow, audioMasterCanDo}).empty()) << "no size to tell";
    EXPECT_EQ(zoomPercent(), 200);
    editor().close();

    setHostWindowsKeepTheirSize(false);
    host.clearCalls();
    ASSERT_TRUE(editor().open(hostWindow()));
    EXPECT_TRUE(host.callsOf({audioMasterSizeWindow, audioMasterCanDo}).empty()) << "nothing from inside the open";
    EXPECT_EQ(screen().getParentSize(), VSTGUI::CPoint(870, 692)) << "the host's window took it at once";
    EXPECT_TRUE(sameRect(editor().getRect(), frontPanelWithBar(2)));
}

// The zoom of a chunk reaches the open editor at its idle; this host closes
// the editor while it answers the size request, with the zoom still on its
// way, and then sizes its window or refuses.
TEST_F(InProcessEditor, HostThatClosesTheEditorWhileItSizesTheWindow)
{
    setZoomPercent(200);
    void* data = nullptr;
    const intptr_t size = instance->dispatch(effGetChunk, 0, 0, &data);
    std::vector<uint8_t> chunk(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    host.sizeWindowCanDo = 1;
    for (bool resizes : {true, false}) {
        host.resizesWindow = resizes;
        setZoomPercent(100);
        ASSERT_TRUE(editor().open(hostWindow()));
        host.duringCall = [&](const HostCall& call) {
            if (call.opcode == audioMasterSizeWindow)
                instance->dispatch(effEditClose);
        };
        instance->dispatch(effSetChunk, 0, size, chunk.data());
        host.clearCalls();
        editor().idle();
        EXPECT_EQ(sizeRequests(), std::vector<HostCall>{sizeRequest(870, 692)}) << resizes;
        EXPECT_FALSE(editorWrapper()->isOpen()) << resizes;
        EXPECT_EQ(view(), nullptr) << resizes;
        host.duringCall = nullptr;
        EXPECT_TRUE(editor().open(hostWindow())) << resizes;
        editor().close();
    }
}

// A view with a focus view, as a text field that takes typing would be.
class KeyNotes : public VSTGUI::CView {
public:
    explicit KeyNotes(std::vector<std::string>& notes) : CView(VSTGUI::CRect(0, 0, 10, 10)), notes(notes) {}
    int32_t onKeyDown(VSTGUI::VstKeyCode& key) override
    {
        notes.push_back("down " + std::to_string(key.character) + " " + std::to_string(key.virt) + " " +
                        std::to_string(key.modifier));
        // A return of 1 tells VSTGUI that the key was handled, and the editor passes this on to
        // the host as true.
        return 1;
    }
    int32_t onKeyUp(VSTGUI::VstKeyCode& key) override
    {
        notes.push_back("up " + std::to_string(key.character) + " " + std::to_string(key.virt));
        return 1;
    }

private:
    std::vector<std::string>& notes;
};

TEST_F(InProcessEditor, HostsKeysReachTheFocusView)
{
    EXPECT_FALSE(editor().keyDown({'a', 0, 0})) << "no view, no key";
    ASSERT_TRUE(editor().open(hostWindow()));
    EXPECT_FALSE(editor().keyDown({'a', 0, 0})) << "nothing of the editor takes keys";
    std::vector<std::string> notes;
    auto* focus = new KeyNotes(notes);
    // The frame takes over the new view, so the test does not release it.
    view()->getFrame()->addView(focus);
    view()->getFrame()->setFocusView(focus);
    struct Key {
        VstKeyCode key;
        const char* seen;
    };
    // Each row pairs a host key with what the view should see. Space arrives with character 32
    // filled in, Return loses its 13, and virtual key 130 gains character 50, the digit 2.
    // Modifier bits pass through unchanged, so control and alternate together give 8 + 2 = 10.
    const Key keys[] = {
        {{0, VKEY_SPACE, 0}, "down 32 7 0"},
        {{13, VKEY_RETURN, MODIFIER_SHIFT}, "down 0 4 1"},
        {{'a', 0, MODIFIER_CONTROL | MODIFIER_ALTERNATE}, "down 97 0 10"},
        {{0, 130, MODIFIER_COMMAND}, "down 50 130 4"},
    };
    for (const Key& key : keys) {
        notes.clear();
        EXPECT_TRUE(editor().keyDown(key.key));
        EXPECT_EQ(notes, std::vector<std::string>{key.seen});
    }
    notes.clear();
    EXPECT_TRUE(editor().keyUp({0, VKEY_SPACE, 0}));
    EXPECT_EQ(notes, std::vector<std::string>{"up 32 7"});
}

TEST_F(InProcessEditor, KnobModeIsAcceptedAndKnobsKeepDraggingStraight)
{
    EXPECT_TRUE(editor().setKnobMode(2));
    // The call is answered with true, but the global mode keeps its value of 0.
    EXPECT_EQ(gKnobMode, 0);
}

TEST_F(InProcessEditor, HostFrameSideAnswersOnlyForItself)
{
    void* obj = nullptr;
    EXPECT_EQ(editorWrapper()->queryInterface(Steinberg::IPlugFrame::iid, &obj), Steinberg::kResultOk);
    // Compared after a cast to the interface, since a base class pointer may differ from the
    // pointer to the whole object.
    EXPECT_EQ(obj, static_cast<Steinberg::IPlugFrame*>(editorWrapper()));
    EXPECT_EQ(editorWrapper()->queryInterface(Steinberg::IPlugView::iid, &obj), Steinberg::kNoInterface);
    // A refused query must set the pointer to null; it still held the answer of the first query.
    EXPECT_EQ(obj, nullptr);
}

}  // namespace
