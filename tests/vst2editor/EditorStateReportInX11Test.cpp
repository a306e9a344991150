// What the host hears of the editor's changes to the state it saves, in the
// built plug-in's editor in a host's window on an X server: an action in the
// editor that changes the chunk without a parameter change (a rename through
// the name's text field, a zoom step) is followed by one
// audioMasterUpdateDisplay, also in a host that idles the editor from inside
// its answer; what the host sets itself, and what reaches it as parameter
// changes, bring none.
#include "EditorWindowFixture.h"

#include "KLVHostChunk.h"
#include "XtestKeyboard.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

// The zoom percentage in the bar; the zoom panel's "+" below it.
constexpr KLVRect kZoomPercentage{4, 2, 32, 16};
constexpr KLVRect kZoomUp{21, 2, 37, 16};

constexpr std::size_t kZoomInChunk = kHostChunkPrefixSize + offsetof(KLVPresetBlobHeader, zoomPercent);
constexpr std::size_t kFirstNameInChunk = kHostChunkPrefixSize + sizeof(KLVPresetBlobHeader) +
                                          offsetof(KLVNameRecord, name);

int32_t zoomIn(const std::vector<uint8_t>& chunk)
{
    int32_t percent = 0;
    if (chunk.size() >= kZoomInChunk + sizeof percent)
        std::memcpy(&percent, chunk.data() + kZoomInChunk, sizeof percent);
    return percent;
}

std::string firstNameIn(const std::vector<uint8_t>& chunk)
{
    if (chunk.size() < kFirstNameInChunk + kPresetNameSize)
        return {};
    const char* name = reinterpret_cast<const char*>(chunk.data() + kFirstNameInChunk);
    return std::string(name, strnlen(name, kPresetNameSize));
}

class StateReportInWindow : public EditorInWindow {
public:
    void SetUp() override
    {
        EditorInWindow::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(openEditor());
        host.duringCall = [this](const HostCall& call) { answer(call); };
        host.clearCalls();
    }

    // The editor's actions.

    // A right click on the name box opens its text field, which takes the
    // keyboard with its whole text selected; the name typed over it, then
    // Return.
    void renameTo(const std::string& name)
    {
        const xcb_window_t before = hand->focus();
        const VSTGUI::CPoint at = onScreen(kPresetNameBox, true);
        hand->moveTo(int(at.x), int(at.y));
        hand->click(3);
        ASSERT_TRUE(idleUntil([&] { return hand->focus() != before; })) << "no text field took the keyboard";
        ASSERT_TRUE(typeText(hand->get(), name));
        ASSERT_TRUE(typeKeysym(hand->get(), XKB_KEY_Return));
    }
    void renameToHall() { renameTo("Hall"); }

    // The zoom panel from the percentage, then its "+".
    void zoomStepUp()
    {
        clickOn(kZoomPercentage, true);
        idleFor(100);
        clickOn(kZoomUp);
    }

    // A wheel notch up on the percentage: a zoom step of 5 % without the
    // panel, in the editor whose host window lies `right` pixels further.
    void wheelNotchOnThePercentage(int right = 0)
    {
        const VSTGUI::CPoint at = onScreen(kZoomPercentage, true);
        hand->moveTo(int(at.x) + right, int(at.y));
        hand->click(4);
    }

    // 300 pixels for the whole range: 60 pixels up from Decay's 0.25. The
    // knob's values reach the host as edits; meanwhile the host plays
    // automation from its audio thread, of Damp and of Output, which every
    // preset shares.
    void dragKnobWhileTheHostAutomates()
    {
        host.duringCall = [this](const HostCall& call) {
            answer(call);
            if (call.opcode == audioMasterAutomate && call.index == 2) {
                std::thread([this] {
                    instance->setParameter(3, 0.6f);
                    instance->setParameter(0, 0.7f);
                }).join();
            }
        };
        dragKnobUp(2, 60);
        ASSERT_TRUE(idleUntil([&] { return instance->getParameter(2) == 0.45f; }));
        EXPECT_EQ(instance->getParameter(3), 0.6f);
        EXPECT_EQ(instance->getParameter(0), 0.7f);
    }

    // What the host sets itself.

    // A bank whose first preset has another name, at 125 %.
    void setChunkFromTheHost()
    {
        std::vector<uint8_t> bank = chunk();
        ASSERT_GE(bank.size(), kFirstNameInChunk + kPresetNameSize);
        const int32_t percent = 125;
        std::memcpy(bank.data() + kZoomInChunk, &percent, sizeof percent);
        const char name[kPresetNameSize] = "Set By The Host";
        std::memcpy(bank.data() + kFirstNameInChunk, name, sizeof name);
        instance->dispatch(effSetChunk, 0, intptr_t(bank.size()), bank.data());
        ASSERT_TRUE(idleUntil([&] { return !host.callsOf({audioMasterSizeWindow}).empty(); })) << "the zoom is shown";
        EXPECT_EQ(chunk(), bank);
    }
    void setProgramFromTheHost() { instance->dispatch(effSetProgram, 0, 0); }
    void setProgramNameFromTheHost()
    {
        char name[kVstProgramNameSize] = "Named By The Host";
        instance->dispatch(effSetProgramName, 0, 0, name);
        EXPECT_EQ(firstNameIn(chunk()), "Named By The Host");
    }

    size_t updates() const { return host.callsOf({audioMasterUpdateDisplay}).size(); }

protected:
    // The host sizes its window when asked, and does what a test asks of it
    // while it answers an update display.
    void answer(const HostCall& call)
    {
        if (call.opcode == audioMasterSizeWindow)
            window.resize(call.index, int(call.value));
        if (call.opcode != audioMasterUpdateDisplay)
            return;
        if (answering)
            ++nestedUpdates;
        answering = true;
        if (whileAnswering)
            whileAnswering();
        answering = false;
    }

    std::function<void()> whileAnswering;
    bool answering = false;
    int nestedUpdates = 0;
};

using Act = void (StateReportInWindow::*)();

struct EditorAction {
    const char* name;
    Act act;
    // What the chunk shows once the action is done.
    bool (*done)(const std::vector<uint8_t>& chunk);
};

void PrintTo(const EditorAction& action, std::ostream* out)
{
    *out << action.name;
}

class EditorActionReported : public StateReportInWindow,
                             public testing::WithParamInterface<std::tuple<EditorAction, bool>> {};

TEST_P(EditorActionReported, ChangesTheChunkAndTellsTheHostOnce)
{
    const auto& [action, hostIdlesInItsAnswer] = GetParam();
    if (hostIdlesInItsAnswer)
        whileAnswering = [&] { editor().idle(); };
    const std::vector<uint8_t> before = chunk();
    ASSERT_NO_FATAL_FAILURE((this->*action.act)());
    ASSERT_TRUE(idleUntil([&] { return action.done(chunk()); }))
        << "the chunk shows \"" << firstNameIn(chunk()) << "\" at " << zoomIn(chunk()) << " %";
    EXPECT_NE(chunk(), before);
    ASSERT_TRUE(idleUntil([&] { return updates() >= 1; })) << "the host was not told";
    idleFor(300);
    EXPECT_EQ(updates(), 1u);
    EXPECT_EQ(nestedUpdates, 0);
    // The editor goes on as before: the host hears of the next change too.
    wheelNotchOnThePercentage();
    EXPECT_TRUE(idleUntil([&] { return updates() == 2; }));
    EXPECT_EQ(nestedUpdates, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, EditorActionReported,
    testing::Combine(testing::Values(EditorAction{"RenameThroughTheNamesTextField", &StateReportInWindow::renameToHall,
                                                  [](const std::vector<uint8_t>& chunk) {
                                                      return firstNameIn(chunk) == "Hall";
                                                  }},
                                     EditorAction{"ZoomStepFromThePanel", &StateReportInWindow::zoomStepUp,
                                                  [](const std::vector<uint8_t>& chunk) {
                                                      return zoomIn(chunk) == 101;
                                                  }}),
                     testing::Bool()),
    [](const testing::TestParamInfo<EditorActionReported::ParamType>& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "_HostIdlesTheEditorInItsAnswer" : "");
    });

// The user turns the wheel while the host answers, and the host idles the
// editor there: the turn waits for the host's next idle, so that no event is
// handled inside the answer, and the host hears of what it changed then.
TEST_F(StateReportInWindow, AWheelTurnWhileTheHostAnswersWaitsForTheNextIdle)
{
    std::vector<uint8_t> inTheAnswer;
    whileAnswering = [&] {
        if (!inTheAnswer.empty())
            return;
        const std::vector<uint8_t> atFirst = chunk();
        wheelNotchOnThePercentage();
        editor().idle();
        editor().idle();
        inTheAnswer = chunk();
        EXPECT_EQ(zoomIn(inTheAnswer), zoomIn(atFirst)) << "the turn was handled inside the answer";
    };
    ASSERT_NO_FATAL_FAILURE(renameTo("Hall"));
    ASSERT_TRUE(idleUntil([&] { return updates() >= 1; }));
    ASSERT_FALSE(inTheAnswer.empty());
    EXPECT_EQ(firstNameIn(inTheAnswer), "Hall") << "the rename is done before the host is told";
    ASSERT_TRUE(idleUntil([&] { return zoomIn(chunk()) == 105; }));
    EXPECT_TRUE(idleUntil([&] { return updates() == 2; }));
    EXPECT_EQ(nestedUpdates, 0);
}

// An action in one instance's editor is handled in whichever editor's idle
// pumps the window events: its own host hears of it all the same, the
// other's nothing.
TEST_F(StateReportInWindow, AnotherInstancesActionHandledInThisEditorsIdleReachesItsOwnHost)
{
    RecordingHost otherHost;
    AEffect* effect = otherHost.create([&](audioMasterCallback callback) { return library->createEffect(callback); });
    ASSERT_TRUE(effect);
    PluginInstance other(effect);
    constexpr int kFurther = 500;
    X11HostWindow otherWindow;
    const std::optional<ERect> rect = other.editor().getRect();
    ASSERT_TRUE(rect);
    ASSERT_TRUE(otherWindow.open(rect->right - rect->left, rect->bottom - rect->top, kParentX + kFurther, kParentY));
    ASSERT_TRUE(other.editor().open(otherWindow.editorParent()));
    idleFor(150);
    host.clearCalls();

    wheelNotchOnThePercentage(kFurther);
    ASSERT_TRUE(idleUntil([&] { return zoomIn(chunkOf(other)) == 105; })) << "only this editor idles";
    EXPECT_EQ(otherHost.callsOf({audioMasterUpdateDisplay}).size(), 1u);
    EXPECT_EQ(updates(), 0u);
    EXPECT_EQ(zoomIn(chunk()), 100);
    other.editor().close();
}

struct UntoldChange {
    const char* name;
    Act act;
};

void PrintTo(const UntoldChange& change, std::ostream* out)
{
    *out << change.name;
}

class ChangeNotReported : public StateReportInWindow, public testing::WithParamInterface<UntoldChange> {};

TEST_P(ChangeNotReported, BringsNoUpdateDisplay)
{
    ASSERT_NO_FATAL_FAILURE((this->*GetParam().act)());
    idleFor(400);
    EXPECT_EQ(updates(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    HostsOwnAndParameterChanges, ChangeNotReported,
    testing::Values(UntoldChange{"ChunkSetByTheHost", &StateReportInWindow::setChunkFromTheHost},
                    UntoldChange{"ProgramSetByTheHost", &StateReportInWindow::setProgramFromTheHost},
                    UntoldChange{"ProgramNameSetByTheHost", &StateReportInWindow::setProgramNameFromTheHost},
                    UntoldChange{"KnobDragWhileTheHostAutomatesFromItsAudioThread",
                                 &StateReportInWindow::dragKnobWhileTheHostAutomates}),
    [](const testing::TestParamInfo<UntoldChange>& info) { return std::string(info.param.name); });

}  // namespace
