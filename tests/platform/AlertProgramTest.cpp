// The alert as the desktop's dialog programs show it: the arguments zenity
// and kdialog get for each style, alone or attached to a host's window; the
// program that shows it (kdialog where zenity cannot be started); and its
// text on standard error where neither can.
#include "AlertArguments.h"
#include "DialogParent.h"
#include "FakeDialogProgram.h"
#include "NSAlert.h"
#include "ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using Arguments = std::vector<std::string>;

// A null button adds none, and the argument lists then carry no label for it.
NSAlert alertOf(const std::string& message, const std::string& informative, NSAlertStyle style, const char* button)
{
    NSAlert alert;
    alert.setMessageText(message);
    alert.setInformativeText(informative);
    if (button)
        alert.addButtonWithTitle(button);
    alert.setAlertStyle(style);
    return alert;
}

// The line break and the quotes must arrive unchanged inside a single argument, since the
// arguments travel as a list and are not quoted for a shell.
const std::string kFailedSave = "Could not save preset file:\n\"/sys/x.klv\"";

// Compares the argument lists alone; no program is started here.
TEST(AlertArguments, EachStyleForZenityAndKdialog)
{
    struct ArgumentCase {
        const char* name;
        NSAlert alert;
        // Zero stands for no window and leaves out the attach arguments.
        uint32_t attachTo;
        Arguments zenity;
        Arguments kdialog;
    };
    // Message and reason are joined by an empty line. The window's number is written in decimal:
    // 0x2a00007 becomes 44040199. The order matters for kdialog, whose style option takes the text
    // as its value, so attach and label come before it and the text is last. Zenity names its text
    // with --text=, and --no-markup keeps characters such as < or & in a path from being read as
    // markup.
    const ArgumentCase cases[] = {
        {"a warning with its reason, no window",
         alertOf(kFailedSave, "Permission denied", NSAlertStyleWarning, "OK"),
         0,
         {"zenity", "--warning", "--no-markup", "--no-wrap", "--text=" + kFailedSave + "\n\nPermission denied",
          "--ok-label=OK"},
         {"kdialog", "--ok-label", "OK", "--sorry", kFailedSave + "\n\nPermission denied"}},
        {"a warning attached to the host's window",
         alertOf(kFailedSave, "Permission denied", NSAlertStyleWarning, "OK"),
         0x2a00007,
         {"zenity", "--warning", "--no-markup", "--no-wrap", "--text=" + kFailedSave + "\n\nPermission denied",
          "--ok-label=OK", "--modal", "--attach=44040199"},
         {"kdialog", "--attach", "44040199", "--ok-label", "OK", "--sorry", kFailedSave + "\n\nPermission denied"}},
        {"information without a reason or a button",
         alertOf("Saved", "", NSAlertStyleInformational, nullptr),
         0,
         {"zenity", "--info", "--no-markup", "--no-wrap", "--text=Saved"},
         {"kdialog", "--msgbox", "Saved"}},
        {"an error attached, with a button of its own",
         alertOf("Broken", "", NSAlertStyleCritical, "Close"),
         4194305,
         {"zenity", "--error", "--no-markup", "--no-wrap", "--text=Broken", "--ok-label=Close", "--modal",
          "--attach=4194305"},
         {"kdialog", "--attach", "4194305", "--ok-label", "Close", "--error", "Broken"}},
    };
    for (const ArgumentCase& c : cases) {
        EXPECT_EQ(zenityAlertArguments(c.alert, c.attachTo), c.zenity) << c.name;
        EXPECT_EQ(kdialogAlertArguments(c.alert, c.attachTo), c.kdialog) << c.name;
    }
}

// The desktop's alert, played by dialog programs of the test's own.
class AlertProgram : public ::testing::Test {
protected:
    // Takes away any presenter set earlier in the process, so that alerts go to the dialog
    // programs.
    void SetUp() override { setAlertPresenter({}); }

    Arguments received() const { return fakeDialogArguments(log); }

    // The folders come before the members below because the log's path and PATH are built from
    // theirs. Which programs count as installed is decided by what a test writes into bin.
    ScopedTemporaryFolder bin{"klv-fake-dialogs"};
    ScopedTemporaryFolder work{"klv-alert"};
    // Only a path at first: the file appears when a fake program runs and writes its arguments
    // there.
    std::string log = work.path() + "/arguments";
    // Nothing but the test's programs.
    ScopedEnvironmentVariable path{"PATH", bin.path().c_str()};
    ScopedEnvironmentVariable display{"DISPLAY", ":99"};
    ScopedEnvironmentVariable logVariable{"FAKE_DIALOG_LOG", log.c_str()};
    // The status a fake program ends with; 0 stands for the button. A test can set another over it
    // for a while.
    ScopedEnvironmentVariable statusVariable{"FAKE_DIALOG_STATUS", "0"};
};

TEST_F(AlertProgram, ZenityShowsTheAlertAndNothingGoesToStandardError)
{
    writeFakeDialogProgram(bin.path(), "zenity");
    // Both are present, so this also shows that zenity is preferred.
    writeFakeDialogProgram(bin.path(), "kdialog");
    testing::internal::CaptureStderr();
    runWarningAlert("Could not open manual file:", "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The log holds the arguments without the program's name, but the first one tells who ran:
    // zenity's list starts with --warning, kdialog's with --ok-label. It is read as soon as
    // runWarningAlert returns, so that call has to wait for the program.
    EXPECT_EQ(received(), (Arguments{"--warning", "--no-markup", "--no-wrap", "--text=Could not open manual file:",
                                     "--ok-label=OK"}));
}

// The program's own warnings never reach the host's standard error; an
// alert the program failed to show goes there with the program's last line.
TEST_F(AlertProgram, TheProgramsWarningsStayAwayAndAFailureIsTold)
{
    writeFakeDialogProgram(bin.path(), "zenity");
    writeFakeDialogProgram(bin.path(), "kdialog");
    // The doubled backslashes hand the program a backslash and an n, not a line break. Of the two
    // warnings only the last, about the display, may appear in the report of a failure.
    ScopedEnvironmentVariable warnings("FAKE_DIALOG_WARNINGS", "dconf-WARNING: no bus\\ncannot open display: :99\\n");
    struct StatusCase {
        const char* status;
        std::string told;
    };
    // A closed dialog ends with 1 and was still seen, so it is as silent as the button. With 255
    // the alert was not shown: its full text goes to standard error, followed by the program, its
    // status and its last line.
    const StatusCase cases[] = {
        {"0", ""},  // the button
        {"1", ""},  // closed
        {"255", "Could not save bank file:\n\nPermission denied\n(the alert could not be shown: zenity ended with "
                "status 255 (cannot open display: :99))\n"},
    };
    for (const StatusCase& c : cases) {
        ScopedEnvironmentVariable status("FAKE_DIALOG_STATUS", c.status);
        // Reading the captured text also ends the capture, so every case starts its own.
        testing::internal::CaptureStderr();
        runWarningAlert("Could not save bank file:", "Permission denied");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.told) << c.status;
        EXPECT_EQ(received().front(), "--warning") << "zenity's, and no kdialog after it";
    }
}

TEST_F(AlertProgram, WhereZenityIsNotInstalledKdialogShowsIt)
{
    // With zenity absent from PATH it cannot be started at all, and that is what brings in
    // kdialog; a zenity that starts and then fails does not.
    writeFakeDialogProgram(bin.path(), "kdialog");
    testing::internal::CaptureStderr();
    runWarningAlert("Could not open manual file:", "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(received(), (Arguments{"--ok-label", "OK", "--sorry", "Could not open manual file:"}));
}

TEST_F(AlertProgram, WhereNeitherCanStartTheTextGoesToStandardError)
{
    // No program was written, so PATH leads to an empty folder. The text comes without the remark
    // about a status, as nothing ran that could have ended with one.
    testing::internal::CaptureStderr();
    runWarningAlert("Could not save bank file:", "Permission denied");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Could not save bank file:\n\nPermission denied\n");
    // No log means that no dialog program ran.
    EXPECT_FALSE(std::filesystem::exists(log));
}

// Stands for a host's window with a fixed number and counts how often a dialog is announced to it.
// It adopts no windows.
class FixedParent : public DialogParent {
public:
    void dialogWillRun() override { ++dialogsAnnounced; }
    uint32_t topLevelWindow() override { return 0x400001; }
    void adoptWindowsOf(pid_t, uint32_t) override {}

    int dialogsAnnounced = 0;
};

TEST_F(AlertProgram, AnAlertRunWhileAWindowIsNamedBelongsToIt)
{
    writeFakeDialogProgram(bin.path(), "zenity");
    FixedParent parent;
    {
        // The parent is named only inside this block, so the alert has to run within it; the
        // parent itself is declared outside and outlives the naming.
        const ScopedDialogParent named(&parent);
        runWarningAlert("Could not open manual file:", "");
    }
    // 4194305 is the parent's 0x400001 in decimal.
    EXPECT_EQ(received(), (Arguments{"--warning", "--no-markup", "--no-wrap", "--text=Could not open manual file:",
                                     "--ok-label=OK", "--modal", "--attach=4194305"}));
    EXPECT_EQ(parent.dialogsAnnounced, 1) << "the window hides its hints first";
}

}  // namespace
