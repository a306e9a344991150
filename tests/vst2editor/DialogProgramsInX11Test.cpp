// The built plug-in's file dialogs in hosts that are hard on the programs it
// starts, with the dialogs played by a zenity of the test's own that behaves
// as a desktop program may: it warns on its standard error, and it leaves a
// process behind that holds its output for seconds. Save Preset and Load
// Preset work in a host that waits for its children, one that ignores
// SIGCHLD and one that reaps every child in its handler; each click runs one
// dialog program, the host's idle returns with the dialog's end, and the
// warnings never reach the host's standard error. A hint that was showing
// is gone while the dialog is open.
#include "EditorWindowFixture.h"

#include "HostChildSignals.h"
#include "KLVParameterTable.h"
#include "ScopedEnvironment.h"
#include "ScopedWatchdog.h"
#include "WaitForFile.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// MANAGE, and below it in its panel Save Preset and Load Preset.
constexpr KLVRect kManageButton{40, 2, 88, 16};
constexpr KLVRect kSavePresetButton{132, 21, 190, 35};
constexpr KLVRect kLoadPresetButton{202, 21, 260, 35};

class DialogPrograms : public EditorInWindow {
protected:
    void SetUp() override
    {
        EditorInWindow::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Each run notes its name; a file selection answers the path once
        // it has waited; a process of its own holds its output for seconds.
        for (const char* name : {"zenity", "kdialog"}) {
            const std::filesystem::path script = std::filesystem::path(bin.path()) / name;
            std::ofstream(script) << "#!/bin/sh\n"
                                     "echo \"$(basename \"$0\")\" >> \"$DIALOG_RUNS\"\n"
                                     "sleep 12 &\n"
                                     "echo $! >> \"$DIALOG_LEFTOVERS\"\n"
                                     "echo 'Gtk-WARNING **: theme parsing error' >&2\n"
                                     "echo 'dconf-WARNING **: unable to open the session bus' >&2\n"
                                     "if [ -n \"$DIALOG_SECONDS\" ]; then sleep \"$DIALOG_SECONDS\"; fi\n"
                                     "printf '%s\\n' \"$DIALOG_ANSWER\"\n";
            std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        }
    }

    void TearDown() override
    {
        for (const std::string& pid : readLines(leftovers))
            kill(pid_t(std::stol(pid)), SIGKILL);
        EditorInWindow::TearDown();
    }

    // A click on a bar item that runs a dialog, and the host's idle until
    // `done`; what the host's standard error received meanwhile.
    std::string runDialogFrom(const KLVRect& item, const std::function<bool()>& done)
    {
        testing::internal::CaptureStderr();
        clickOn(item, true);
        hand->moveTo(1200, 780);
        EXPECT_TRUE(idleUntil(done, 20000));
        return testing::internal::GetCapturedStderr();
    }

    // Every process a dialog left behind still runs: the idle did not wait
    // for them.
    void expectLeftoversStillRunning()
    {
        const std::vector<std::string> pids = readLines(leftovers);
        ASSERT_FALSE(pids.empty());
        for (const std::string& pid : pids)
            EXPECT_EQ(kill(pid_t(std::stol(pid)), 0), 0) << "the host waited for leftover " << pid;
    }

    ScopedTemporaryFolder bin{"klv-dialog-programs"};
    ScopedTemporaryFolder work{"klv-dialog-work"};
    std::string runs = work.path() + "/runs";
    std::string leftovers = work.path() + "/leftovers";
    std::string preset = work.path() + "/Chosen.klv";
    ScopedEnvironmentVariable path{"PATH", (bin.path() + ":/usr/bin:/bin").c_str()};
    ScopedEnvironmentVariable runsVariable{"DIALOG_RUNS", runs.c_str()};
    ScopedEnvironmentVariable leftoversVariable{"DIALOG_LEFTOVERS", leftovers.c_str()};
    ScopedEnvironmentVariable answer{"DIALOG_ANSWER", preset.c_str()};
};

class DialogProgramsInAHost : public DialogPrograms, public testing::WithParamInterface<HostChildren> {};

TEST_P(DialogProgramsInAHost, SaveAndLoadPresetTakeTheDialogsAnswer)
{
    ScopedWatchdog watchdog("Save and Load Preset", std::chrono::seconds(60));
    ASSERT_TRUE(openEditor());
    const ScopedHostChildSignals children(GetParam());
    clickOn(kManageButton, true);
    idleFor(60);

    instance->setParameter(kParamDecay, 0.25f);
    idleFor(60);
    const std::string saving = runDialogFrom(kSavePresetButton, [&] { return std::filesystem::exists(preset); });
    ASSERT_TRUE(std::filesystem::exists(preset)) << "nothing saved";
    EXPECT_GT(std::filesystem::file_size(preset), 0u);
    EXPECT_EQ(readLines(runs), std::vector<std::string>{"zenity"}) << "one dialog program for the click";
    expectLeftoversStillRunning();
    EXPECT_EQ(saving.find("WARNING"), std::string::npos) << saving;

    instance->setParameter(kParamDecay, 0.75f);
    idleFor(60);
    const std::string loading =
        runDialogFrom(kLoadPresetButton, [&] { return instance->getParameter(kParamDecay) == 0.25f; });
    EXPECT_EQ(instance->getParameter(kParamDecay), 0.25f) << "the preset was not loaded";
    idleFor(150);
    EXPECT_EQ(readLines(runs), (std::vector<std::string>{"zenity", "zenity"})) << "one dialog program for the click";
    expectLeftoversStillRunning();
    EXPECT_EQ(loading.find("WARNING"), std::string::npos) << loading;
}

INSTANTIATE_TEST_SUITE_P(Hosts, DialogProgramsInAHost,
                         testing::Values(HostChildren::Waited, HostChildren::Ignored,
                                         HostChildren::ReapedByAHandler),
                         [](const testing::TestParamInfo<HostChildren>& info) { return nameOf(info.param); });

TEST_F(DialogPrograms, AHintShowingWhenADialogOpensIsGoneWhileItIsOpen)
{
    ScopedWatchdog watchdog("a dialog over a hint", std::chrono::seconds(60));
    ASSERT_TRUE(openEditor());
    clickOn(kManageButton, true);
    idleFor(60);
    const VSTGUI::CPoint manage = onScreen(kManageButton, true);
    hand->moveTo(int(manage.x), int(manage.y));
    ASSERT_TRUE(idleUntil([&] { return !hand->floatingWindows().empty(); })) << "MANAGE's hint never showed";

    // While the dialog waits, a hand of its own looks at the screen, as the
    // host's thread is inside the plug-in.
    ScopedEnvironmentVariable slowly("DIALOG_SECONDS", "3");
    std::atomic<bool> dialogOver = false;
    std::atomic<int> looks = 0, floatingSeen = 0;
    std::thread watcher([&] {
        TestHost eyes;
        if (!waitForFile(runs))
            return;
        while (!dialogOver) {
            ++looks;
            floatingSeen += int(eyes.floatingWindows().size());
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    const VSTGUI::CPoint save = onScreen(kSavePresetButton, true);
    hand->moveTo(int(save.x), int(save.y));
    hand->click(1);
    idleUntil([&] { return std::filesystem::exists(preset); }, 20000);
    dialogOver = true;
    watcher.join();

    EXPECT_TRUE(std::filesystem::exists(preset));
    EXPECT_GT(looks, 10) << "the screen was looked at while the dialog ran";
    EXPECT_EQ(floatingSeen, 0) << "a window of the plug-in's floated above the dialog";
}

}  // namespace
