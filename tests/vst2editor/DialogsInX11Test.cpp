// The built plug-in's file dialogs and alerts with the desktop's real zenity,
// from a host that brings its own libraries (a folder with an empty
// libgtk-3.so.0 first in its LD_LIBRARY_PATH, as bundled hosts have) and
// embeds the editor in a child of its top-level window: Save Preset's dialog
// appears, belongs to the host's top-level window, and the path typed into it
// is saved; a save that fails shows its alert, which belongs to the same
// window. Once with a window manager's marks on the host's window (WM_STATE,
// the window in a frame of the manager's), once without.
#include "DialogHand.h"
#include "EditorWindowFixture.h"
#include "ScopedEnvironment.h"
#include "ScopedWatchdog.h"
#include "x11/X11Connection.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <unistd.h>

namespace {

// The preset bar's MANAGE button, and Save Preset in the panel it opens below the strip.
constexpr KLVRect kManageButton{40, 2, 88, 16};
constexpr KLVRect kSavePresetButton{132, 21, 190, 35};
// The host's own controls above the editor.
constexpr int kToolbarHeight = 24;
// The window manager's title bar around the host's window.
constexpr int kTitleBarHeight = 20;

bool installed(const char* program)
{
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find(':', start), path.size());
        if (access((path.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

struct HostWindows {
    const char* name;
    bool managed;  // in a frame, with WM_STATE on the host's window
};

void PrintTo(const HostWindows& windows, std::ostream* out)
{
    *out << windows.name;
}

class DialogsOfAHostWithItsOwnLibraries : public EditorInWindow, public testing::WithParamInterface<HostWindows> {
protected:
    void SetUp() override
    {
        EditorInWindow::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (!installed("zenity"))
            GTEST_SKIP() << "zenity is not installed";
    }

    void TearDown() override
    {
        if (frame)
            hand->destroyWindow(frame);
        EditorInWindow::TearDown();
    }

    // The host's top-level window with a toolbar and, below it, the window
    // the editor opens in; in a window manager's frame when `managed`.
    bool openEditorBelowTheToolbar(bool managed)
    {
        const std::optional<ERect> rect = editor().getRect();
        if (!rect)
            return false;
        const int width = rect->right - rect->left;
        const int height = rect->bottom - rect->top;
        if (!window.open(width, height + kToolbarHeight, kParentX, kParentY))
            return false;
        xcb_connection_t* c = window.getConnection();
        if (managed) {
            frame = hand->makeWindow(kParentX, kParentY - kTitleBarHeight, width,
                                     height + kToolbarHeight + kTitleBarHeight);
            xcb_reparent_window(hand->get(), window.getWindow(), frame, 0, kTitleBarHeight);
            const xcb_atom_t wmState = VSTGUI::X11::internAtom(hand->get(), "WM_STATE");
            const uint32_t normalState[] = {1, XCB_NONE};
            xcb_change_property(hand->get(), XCB_PROP_MODE_REPLACE, window.getWindow(), wmState, wmState, 32, 2,
                                normalState);
            hand->sync();
        }
        editorParent = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, editorParent, window.getWindow(), 0, kToolbarHeight,
                          uint16_t(width), uint16_t(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                          0, nullptr);
        xcb_map_window(c, editorParent);
        window.sync();
        const bool opened = editor().open(reinterpret_cast<void*>(uintptr_t(editorParent)));
        idleFor(150);
        return opened;
    }

    // A click on a place of the bar's strip (or of the panel below it).
    void clickInStrip(const KLVRect& rect)
    {
        const VSTGUI::CRect parent = hand->state(editorParent).onRoot;
        hand->moveTo(int(parent.left + (rect.left + rect.right) / 2), int(parent.top + (rect.top + rect.bottom) / 2));
        hand->click(1);
    }

    // Save Preset, with the hand at the dialogs that follow, which run
    // inside the host's idle.
    std::vector<SeenDialog> savePreset(std::vector<std::string> steps)
    {
        DialogHand dialogs(std::move(steps));
        clickInStrip(kSavePresetButton);
        idleUntil([&] { return dialogs.finished(); }, 60000);
        return dialogs.finish();
    }

    ScopedTemporaryFolder home{"klv-dialogs-home"};
    // The toolkit keeps its recent files in the home folder.
    ScopedEnvironmentVariable homeVariable{"HOME", home.path().c_str()};
    ScopedEnvironmentVariable hostLibraries{"LD_LIBRARY_PATH", KLV_HOST_LIBRARY_FOLDER ":/opt/host/lib"};
    ScopedTemporaryFolder presets{"klv-dialogs-presets"};
    xcb_window_t frame = XCB_NONE;
    xcb_window_t editorParent = XCB_NONE;
};

TEST_P(DialogsOfAHostWithItsOwnLibraries, SavePresetsDialogAndAlertBelongToTheHostsTopLevelWindow)
{
    ScopedWatchdog watchdog("the dialogs of Save Preset", std::chrono::seconds(150));
    ASSERT_TRUE(openEditorBelowTheToolbar(GetParam().managed));
    const xcb_window_t topLevel = window.getWindow();
    clickInStrip(kManageButton);
    idleFor(150);

    const std::string saved = presets.path() + "/Typed Preset.klv";
    const std::vector<SeenDialog> save = savePreset({saved});
    ASSERT_EQ(save.size(), 1u);
    ASSERT_TRUE(save[0].appeared) << "no dialog came up";
    EXPECT_EQ(save[0].transientFor, topLevel) << "the dialog belongs to " << std::hex << save[0].transientFor;
    EXPECT_TRUE(save[0].modal);
    EXPECT_TRUE(save[0].answered);
    EXPECT_TRUE(std::filesystem::exists(saved));
    EXPECT_GT(std::filesystem::file_size(saved), 0u);

    // A folder that takes no files, even from root.
    const std::vector<SeenDialog> failed = savePreset({"/sys/klv-typed.klv", ""});
    ASSERT_EQ(failed.size(), 2u);
    ASSERT_TRUE(failed[0].appeared && failed[0].answered);
    ASSERT_TRUE(failed[1].appeared) << "no alert came up";
    EXPECT_EQ(failed[1].transientFor, topLevel) << "the alert belongs to " << std::hex << failed[1].transientFor;
    EXPECT_TRUE(failed[1].modal);
    EXPECT_TRUE(failed[1].answered);
    EXPECT_FALSE(std::filesystem::exists("/sys/klv-typed.klv"));
}

INSTANTIATE_TEST_SUITE_P(Hosts, DialogsOfAHostWithItsOwnLibraries,
                         testing::Values(HostWindows{"WithoutAWindowManager", false},
                                         HostWindows{"WithAWindowManager", true}),
                         [](const testing::TestParamInfo<HostWindows>& info) { return info.param.name; });

}  // namespace
