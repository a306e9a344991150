// The file selector: the dialog it asks the desktop for, what it takes back,
// and what it refuses. The desktop's dialog is played by a zenity (or a
// kdialog) of the test's own, first on the PATH, or replaced by a script
// through the hook.
#include "CNewFileSelector.h"
#include "DesktopFileSelection.h"
#include "DialogParent.h"
#include "FakeDialogProgram.h"
#include "HostChildSignals.h"
#include "RunProgram.h"
#include "ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <sys/types.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace VSTGUI;

namespace {

using Arguments = std::vector<std::string>;

// What a user of the editor sees in a name: spaces and the characters a shell
// would act on.
const std::string kAwkwardName = "My bank; $(touch pwned) `id` 'x' \"y\" * > out.klb";

// Leaves save at its default, which stands for an open dialog: the arguments expected for it hold
// no --save.
FileSelectorRequest openRequest(const std::string& folder)
{
    FileSelectorRequest request;
    request.title = "Load bank";
    request.initialDirectory = folder;
    request.extensions.emplace_back("KLV Bank", "klb");
    return request;
}

// Sets no extension, so the save dialogs expected below carry no --file-filter.
FileSelectorRequest saveRequest(const std::string& folder, const std::string& name)
{
    FileSelectorRequest request;
    request.save = true;
    request.title = "Save bank";
    request.initialDirectory = folder;
    request.defaultSaveName = name;
    return request;
}

// The dialogs as zenity and kdialog take them, alone or attached to a host's
// window (an X window id, given in decimal).
TEST(DialogArguments, OpenAndSaveDialogsForZenityAndKdialog)
{
    ScopedEnvironmentVariable home("HOME", "/home/tester");
    FileSelectorRequest twoKinds = openRequest("/srv/presets");
    twoKinds.extensions.emplace_back("KLV Preset", "klv");
    struct ArgumentCase {
        const char* name;
        FileSelectorRequest request;
        uint32_t attachTo;
        Arguments zenity;
        Arguments kdialog;
    };
    const ArgumentCase cases[] = {
        {"open in the stored folder",
         openRequest("/home/tester/Banks"),
         0,
         {"zenity", "--file-selection", "--title=Load bank", "--filename=/home/tester/Banks/",
          "--file-filter=KLV Bank | *.klb"},
         {"kdialog", "--title", "Load bank", "--getopenfilename", "/home/tester/Banks/", "KLV Bank (*.klb)"}},
        {"a folder that ends in a slash gets no second one",
         openRequest("/srv/presets/"),
         0,
         {"zenity", "--file-selection", "--title=Load bank", "--filename=/srv/presets/",
          "--file-filter=KLV Bank | *.klb"},
         {"kdialog", "--title", "Load bank", "--getopenfilename", "/srv/presets/", "KLV Bank (*.klb)"}},
        {"no folder yet: the home folder",
         openRequest(""),
         0,
         {"zenity", "--file-selection", "--title=Load bank", "--filename=/home/tester/",
          "--file-filter=KLV Bank | *.klb"},
         {"kdialog", "--title", "Load bank", "--getopenfilename", "/home/tester/", "KLV Bank (*.klb)"}},
        {"open attached to the host's window, and modal for it",
         openRequest("/srv/presets"),
         0x2a00007,
         {"zenity", "--file-selection", "--title=Load bank", "--filename=/srv/presets/",
          "--file-filter=KLV Bank | *.klb", "--modal", "--attach=44040199"},
         {"kdialog", "--attach", "44040199", "--title", "Load bank", "--getopenfilename", "/srv/presets/",
          "KLV Bank (*.klb)"}},
        {"open with two filters",
         twoKinds,
         0,
         {"zenity", "--file-selection", "--title=Load bank", "--filename=/srv/presets/",
          "--file-filter=KLV Bank | *.klb", "--file-filter=KLV Preset | *.klv"},
         {"kdialog", "--title", "Load bank", "--getopenfilename", "/srv/presets/",
          "KLV Bank (*.klb)\nKLV Preset (*.klv)"}},
        {"save with the proposed name, asking before overwriting (kdialog by itself), without a filter",
         saveRequest("/tmp/My Banks", "Default.klb"),
         0,
         {"zenity", "--file-selection", "--save", "--confirm-overwrite", "--title=Save bank",
          "--filename=/tmp/My Banks/Default.klb"},
         {"kdialog", "--title", "Save bank", "--getsavefilename", "/tmp/My Banks/Default.klb"}},
        {"save without a folder",
         saveRequest("", "Default.klb"),
         0,
         {"zenity", "--file-selection", "--save", "--confirm-overwrite", "--title=Save bank",
          "--filename=/home/tester/Default.klb"},
         {"kdialog", "--title", "Save bank", "--getsavefilename", "/home/tester/Default.klb"}},
        {"save attached to the host's window",
         saveRequest("/tmp/My Banks", "Default.klb"),
         0x400001,
         {"zenity", "--file-selection", "--save", "--confirm-overwrite", "--title=Save bank",
          "--filename=/tmp/My Banks/Default.klb", "--modal", "--attach=4194305"},
         {"kdialog", "--attach", "4194305", "--title", "Save bank", "--getsavefilename",
          "/tmp/My Banks/Default.klb"}},
        {"a name with spaces and shell characters stays one argument",
         saveRequest("/tmp/a b", kAwkwardName),
         0,
         {"zenity", "--file-selection", "--save", "--confirm-overwrite", "--title=Save bank",
          "--filename=/tmp/a b/" + kAwkwardName},
         {"kdialog", "--title", "Save bank", "--getsavefilename", "/tmp/a b/" + kAwkwardName}},
    };
    for (const ArgumentCase& c : cases) {
        EXPECT_EQ(zenityFileSelectionArguments(c.request, c.attachTo), c.zenity) << c.name;
        EXPECT_EQ(kdialogFileSelectionArguments(c.request, c.attachTo), c.kdialog) << c.name;
    }
}

TEST(DialogArguments, AnExtensionWithoutDescriptionIsAPatternAlone)
{
    FileSelectorRequest request = openRequest("/p");
    request.title.clear();
    request.extensions = {CFileExtension(nullptr, "klv")};
    EXPECT_EQ(zenityFileSelectionArguments(request),
              (Arguments{"zenity", "--file-selection", "--filename=/p/", "--file-filter=*.klv"}));
    EXPECT_EQ(kdialogFileSelectionArguments(request), (Arguments{"kdialog", "--getopenfilename", "/p/", "*.klv"}));
}

TEST(DialogArguments, WithoutAHomeOrAFolderBothOpenTheWorkingFolder)
{
    ScopedEnvironmentVariable home("HOME", nullptr);
    EXPECT_EQ(zenityFileSelectionArguments(openRequest("")),
              (Arguments{"zenity", "--file-selection", "--title=Load bank", "--file-filter=KLV Bank | *.klb"}));
    EXPECT_EQ(kdialogFileSelectionArguments(openRequest("")),
              (Arguments{"kdialog", "--title", "Load bank", "--getopenfilename", ".", "KLV Bank (*.klb)"}));
}

TEST(DialogOutput, OnePathOnExitStatusZeroAndNothingOtherwise)
{
    struct OutputCase {
        int status;
        const char* output;
        std::optional<std::string> path;
    };
    const OutputCase cases[] = {
        {0, "/home/tester/a b.klb\n", "/home/tester/a b.klb"},
        {0, "/home/tester/a.klb", "/home/tester/a.klb"},
        {0, "/home/tester/a.klb\n\n", "/home/tester/a.klb\n"},  // refused by the selector
        {1, "", std::nullopt},                                   // cancelled
        {1, "/home/tester/a.klb\n", std::nullopt},
        {5, "/home/tester/a.klb\n", std::nullopt},               // timed out
        {255, "", std::nullopt},
        // The host took the status: what the dialog wrote stands.
        {kProgramStatusUnknown, "/home/tester/a.klb\n", "/home/tester/a.klb"},
        {kProgramStatusUnknown, "", std::nullopt},
    };
    for (const OutputCase& c : cases)
        EXPECT_EQ(dialogChosenPath(c.status, c.output), c.path) << c.status << " " << c.output;
}

// --- the selector with the hook in the dialog's place ---

class FileSelector : public ::testing::Test {
protected:
    // The hook outlives the fixture, and the installed lambdas hold its address. An empty runner
    // removes them and puts the real dialog back.
    void TearDown() override { setFileSelectorRunner({}); }

    // Runs an open dialog whose user answers `answer`.
    bool choose(std::optional<std::string> answer)
    {
        // The answer is captured by value because the runner stays installed after this method has
        // returned.
        setFileSelectorRunner([this, answer](const FileSelectorRequest& request) {
            asked.push_back(request);
            return answer;
        });
        // Gives up the selector of the previous call, so cases can run in a loop. The newest one
        // is kept, because the tests read its result afterwards, and the destructor gives it up.
        if (selector)
            selector->forget();
        selector = CNewFileSelector::create(nullptr, CNewFileSelector::kSelectFile);
        return selector->runModal();
    }

    CNewFileSelector* selector = nullptr;
    std::vector<FileSelectorRequest> asked;

    ~FileSelector() override
    {
        if (selector)
            selector->forget();
    }
};

TEST_F(FileSelector, TheDialogIsAskedWhatTheCallerSet)
{
    setFileSelectorRunner([this](const FileSelectorRequest& request) {
        asked.push_back(request);
        return std::optional<std::string>("/tmp/x.klb");
    });
    selector = CNewFileSelector::create(nullptr, CNewFileSelector::kSelectSaveFile);
    selector->setTitle("Save bank");
    selector->setInitialDirectory("/tmp");
    selector->setDefaultSaveName("x.klb");
    selector->setAllowMultiFileSelection(false);
    ASSERT_TRUE(selector->runModal());
    // Asserted, as the checks that follow index the first request.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].save);
    EXPECT_EQ(asked[0].title, "Save bank");
    EXPECT_EQ(asked[0].initialDirectory, "/tmp");
    EXPECT_EQ(asked[0].defaultSaveName, "x.klb");
    EXPECT_TRUE(asked[0].extensions.empty());
}

TEST_F(FileSelector, OnePathFitsOrNothingIsChosen)
{
    // A slash and kMaxSelectedPathLength - 1 letters make a path of exactly the permitted length;
    // one more letter is refused.
    const std::string longest = "/" + std::string(kMaxSelectedPathLength - 1, 'a');
    struct ChoiceCase {
        const char* name;
        std::optional<std::string> answer;
        bool chosen;
    };
    // The case with a zero inside passes its length, 6 + 1 + 6 = 13, because a string made from
    // the bare literal would end at the zero.
    const ChoiceCase cases[] = {
        {"a path", "/home/tester/Banks/My bank.klb", true},
        {"cancelled", std::nullopt, false},
        {"an empty answer", "", false},
        {"1023 bytes fit a 1024-byte buffer with the zero", longest, true},
        {"1024 bytes do not", longest + "a", false},
        {"two lines", "/a.klb\n/b.klb", false},
        {"a line break at the end", "/a.klb\n", false},
        {"a zero inside", std::string("/a.klb\0/b.klb", 13), false},
    };
    for (const ChoiceCase& c : cases) {
        // Keeps the messages about refused paths out of the test output; their text is checked in
        // a test of its own.
        testing::internal::CaptureStderr();
        ASSERT_EQ(choose(c.answer), c.chosen) << c.name;
        testing::internal::GetCapturedStderr();
        // Has to hold before the file is compared: a null pointer must not be compared with a
        // std::string.
        ASSERT_EQ(selector->getNumSelectedFiles(), c.chosen ? 1u : 0u) << c.name;
        if (c.chosen)
            EXPECT_EQ(selector->getSelectedFile(0), *c.answer) << c.name;
        else
            EXPECT_EQ(selector->getSelectedFile(0), nullptr) << c.name;
        EXPECT_EQ(selector->getSelectedFile(1), nullptr) << c.name;
    }
}

TEST_F(FileSelector, ARefusedPathIsToldOnStandardError)
{
    testing::internal::CaptureStderr();
    // 2001 bytes with the slash, against the 1023 that fit.
    EXPECT_FALSE(choose("/" + std::string(2000, 'a')));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("longer than 1023 bytes"), std::string::npos);
}

TEST_F(FileSelector, ASecondRunForgetsTheFirstChoice)
{
    ASSERT_TRUE(choose("/tmp/one.klv"));
    // The same selector runs again and the user cancels, so the path of the first run must be gone
    // and not be reported once more.
    setFileSelectorRunner([](const FileSelectorRequest&) { return std::optional<std::string>(); });
    EXPECT_FALSE(selector->runModal());
    EXPECT_EQ(selector->getNumSelectedFiles(), 0u);
}

TEST_F(FileSelector, WithoutADisplayNothingIsChosenAndStandardErrorSaysWhy)
{
    // Without a hook the selector turns to the real dialog. Both variables have to go, as either
    // X11 or Wayland would count as a display.
    setFileSelectorRunner({});
    ScopedEnvironmentVariable display("DISPLAY", nullptr);
    ScopedEnvironmentVariable wayland("WAYLAND_DISPLAY", nullptr);
    selector = CNewFileSelector::create(nullptr, CNewFileSelector::kSelectFile);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(selector->runModal());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no display"), std::string::npos);
    EXPECT_EQ(selector->getNumSelectedFiles(), 0u);
}

// --- the desktop's dialog, played by a zenity of the test's own ---

class FakeZenity : public ::testing::Test {
protected:
    void SetUp() override { writeFakeDialogProgram(bin.path(), "zenity"); }

    // The dialog answers `output` and ends with `status`.
    void answer(const std::string& output, int status)
    {
        answerVariable.emplace("FAKE_DIALOG_ANSWER", output.c_str());
        statusVariable.emplace("FAKE_DIALOG_STATUS", std::to_string(status).c_str());
    }
    bool run(CNewFileSelector::Style style, const std::string& folder, const std::string& name = "")
    {
        if (selector)
            selector->forget();
        selector = CNewFileSelector::create(nullptr, style);
        selector->setTitle(style == CNewFileSelector::kSelectFile ? "Load preset" : "Save preset");
        selector->setInitialDirectory(folder.c_str());
        selector->setDefaultSaveName(name.c_str());
        if (style == CNewFileSelector::kSelectFile)
            selector->addFileExtension(CFileExtension("KLV Preset", "klv"));
        return selector->runModal();
    }
    // The arguments the dialog received, one a line.
    Arguments received() const { return fakeDialogArguments(log); }

    ~FakeZenity() override
    {
        if (selector)
            selector->forget();
    }

    ScopedTemporaryFolder bin{"klv-fake-zenity"};
    ScopedTemporaryFolder work{"klv-work"};
    std::string log = work.path() + "/arguments";
    ScopedEnvironmentVariable path{"PATH", (bin.path() + ":/usr/bin:/bin").c_str()};
    ScopedEnvironmentVariable display{"DISPLAY", ":99"};
    ScopedEnvironmentVariable logVariable{"FAKE_DIALOG_LOG", log.c_str()};
    std::optional<ScopedEnvironmentVariable> answerVariable;
    std::optional<ScopedEnvironmentVariable> statusVariable;
    CNewFileSelector* selector = nullptr;
};

TEST_F(FakeZenity, TheChosenFileComesBackWhole)
{
    const std::string chosen = work.path() + "/My preset (2).klv";
    // The script prints the written \n as a real line break, and the selector takes it off again.
    // The space and the brackets in the name must survive both ways.
    answer(chosen + "\\n", 0);
    ASSERT_TRUE(run(CNewFileSelector::kSelectFile, work.path()));
    ASSERT_EQ(selector->getNumSelectedFiles(), 1u);
    EXPECT_EQ(selector->getSelectedFile(0), chosen);
    EXPECT_EQ(received(), (Arguments{"--file-selection", "--title=Load preset", "--filename=" + work.path() + "/",
                                     "--file-filter=KLV Preset | *.klv"}));
}

TEST_F(FakeZenity, ANameThatAShellWouldRunStaysText)
{
    answer(work.path() + "/saved.klv\\n", 0);
    // A shell would write "out.klb" into the current folder.
    struct InFolder {
        // Initialized before the constructor's body changes the folder, so it holds the old one.
        // The destructor goes back there even when a failed assertion leaves the test early.
        std::filesystem::path previous = std::filesystem::current_path();
        explicit InFolder(const std::string& folder) { std::filesystem::current_path(folder); }
        ~InFolder() { std::filesystem::current_path(previous); }
    } inWork(work.path());
    ASSERT_TRUE(run(CNewFileSelector::kSelectSaveFile, work.path(), kAwkwardName));
    EXPECT_EQ(received(), (Arguments{"--file-selection", "--save", "--confirm-overwrite", "--title=Save preset",
                                     "--filename=" + work.path() + "/" + kAwkwardName}));
    // The work folder is the current folder during the run, so a shell acting on the name would
    // have left its traces here: pwned from the touch command, out.klb from the redirection.
    EXPECT_FALSE(std::filesystem::exists(work.path() + "/pwned"));
    EXPECT_FALSE(std::filesystem::exists(work.path() + "/out.klb"));
}

TEST_F(FakeZenity, CancelledRefusedOrFailedDialogsChooseNothing)
{
    const std::string folder = work.path();
    struct RunCase {
        const char* name;
        std::string output;
        int status;
        const char* told;  // on standard error; empty: nothing
    };
    const RunCase cases[] = {
        {"cancelled", "", 1, ""},
        {"two files", folder + "/a.klv\\n" + folder + "/b.klv\\n", 0, "line break"},
        {"a path too long for the editor", "/" + std::string(1500, 'a') + "\\n", 0, "longer than"},
        {"nothing printed", "", 0, ""},
        {"an error of the dialog", "", 255, "zenity ended with status 255 (cannot open display: :99)"},
    };
    // The program's own warnings never reach the host; the last of them
    // tells why it failed.
    ScopedEnvironmentVariable warnings("FAKE_DIALOG_WARNINGS", "Gtk-WARNING: theme\\ncannot open display: :99\\n");
    for (const RunCase& c : cases) {
        answer(c.output, c.status);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(run(CNewFileSelector::kSelectFile, folder)) << c.name;
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(selector->getNumSelectedFiles(), 0u) << c.name;
        if (*c.told)
            EXPECT_NE(told.find(c.told), std::string::npos) << c.name << ": " << told;
        else
            EXPECT_EQ(told, "") << c.name;
    }
}

TEST_F(FakeZenity, WithoutZenityNothingIsChosenAndStandardErrorSaysWhy)
{
    std::filesystem::remove(std::filesystem::path(bin.path()) / "zenity");
    // Removing the script is not enough, since the fixture's PATH goes on to the system folders,
    // where a real zenity may be installed. DISPLAY stays set, so the run gets as far as trying to
    // start the program.
    ScopedEnvironmentVariable onlyTheEmptyFolder("PATH", bin.path().c_str());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(run(CNewFileSelector::kSelectFile, work.path()));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("zenity could not be started"), std::string::npos);
}

// A host that ignores SIGCHLD, or reaps its children itself, takes the
// dialog's exit status: the path it wrote is still the answer, nothing is
// chosen when it wrote none, and no second dialog program runs after it.
class FakeZenityInAHost : public FakeZenity, public testing::WithParamInterface<HostChildren> {
protected:
    ScopedHostChildSignals host{GetParam()};
};

TEST_P(FakeZenityInAHost, TheDialogsAnswerStandsWithOrWithoutItsStatus)
{
    writeFakeDialogProgram(bin.path(), "kdialog");
    const std::string chosen = work.path() + "/My preset.klv";
    for (int round = 0; round < 5; ++round) {
        answer(chosen + "\\n", 0);
        ASSERT_TRUE(run(CNewFileSelector::kSelectFile, work.path()));
        EXPECT_EQ(selector->getSelectedFile(0), chosen);
        EXPECT_EQ(received().front(), "--file-selection") << "zenity's answer, and no kdialog after it";

        answer("", 1);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(run(CNewFileSelector::kSelectFile, work.path()));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a cancel is no failure";
        EXPECT_EQ(received().front(), "--file-selection");
    }
}

INSTANTIATE_TEST_SUITE_P(Hosts, FakeZenityInAHost,
                         testing::Values(HostChildren::Ignored, HostChildren::ReapedByAHandler),
                         [](const testing::TestParamInfo<HostChildren>& info) { return nameOf(info.param); });

// Where zenity cannot be started kdialog shows the same dialog, and its
// answer comes back the same way.
TEST_F(FakeZenity, WhereZenityCannotStartKdialogServesTheSameDialog)
{
    writeFakeDialogProgram(bin.path(), "kdialog");
    // No other zenity to find.
    ScopedEnvironmentVariable onlyTheTestsPrograms("PATH", bin.path().c_str());
    const std::filesystem::path zenity = std::filesystem::path(bin.path()) / "zenity";
    const std::string chosen = work.path() + "/My preset.klv";
    answer(chosen + "\\n", 0);
    struct Case {
        const char* name;
        bool zenityThere;  // but unable to load its libraries, as the dynamic loader ends it
    };
    for (const Case& c : {Case{"zenity not installed", false}, Case{"zenity that cannot start", true}}) {
        std::filesystem::remove(zenity);
        if (c.zenityThere) {
            std::ofstream(zenity) << "#!/bin/sh\nexit 127\n";
            std::filesystem::permissions(zenity, std::filesystem::perms::owner_all);
        }
        std::filesystem::remove(log);
        ASSERT_TRUE(run(CNewFileSelector::kSelectSaveFile, work.path(), "Default.klv")) << c.name;
        EXPECT_EQ(selector->getSelectedFile(0), chosen) << c.name;
        EXPECT_EQ(received(), (Arguments{"--title", "Save preset", "--getsavefilename", work.path() + "/Default.klv"}))
            << c.name;
    }
}

// While a window is named for the dialogs (as the desktop does while it
// hands an editor the user's input), the dialog is attached to it, and the
// window is asked to claim the dialog's windows while it runs.
class RecordingParent : public DialogParent {
public:
    void dialogWillRun() override { ++dialogsAnnounced; }
    uint32_t topLevelWindow() override { return 0x2a00007; }
    void adoptWindowsOf(pid_t program, uint32_t topLevel) override
    {
        EXPECT_EQ(dialogsAnnounced, 1) << "the window hides its hints before the dialog starts";
        adoptions.emplace_back(program, topLevel);
    }

    int dialogsAnnounced = 0;
    std::vector<std::pair<pid_t, uint32_t>> adoptions;
};

TEST_F(FakeZenity, ADialogRunWhileAWindowIsNamedBelongsToIt)
{
    const std::string chosen = work.path() + "/a.klv";
    answer(chosen + "\\n", 0);
    ScopedEnvironmentVariable slow("FAKE_DIALOG_SECONDS", "0.5");
    RecordingParent parent;
    {
        const ScopedDialogParent named(&parent);
        ASSERT_TRUE(run(CNewFileSelector::kSelectFile, work.path()));
    }
    EXPECT_EQ(received(), (Arguments{"--file-selection", "--title=Load preset", "--filename=" + work.path() + "/",
                                     "--file-filter=KLV Preset | *.klv", "--modal", "--attach=44040199"}));
    ASSERT_FALSE(parent.adoptions.empty()) << "the window is asked while the dialog runs";
    for (const auto& [program, topLevel] : parent.adoptions) {
        EXPECT_GT(program, 0);
        EXPECT_EQ(topLevel, 0x2a00007u);
    }

    // Outside the scope, and on other threads, no window is named.
    EXPECT_EQ(currentDialogParent(), nullptr);
    ASSERT_TRUE(run(CNewFileSelector::kSelectFile, work.path()));
    EXPECT_EQ(received().back(), "--file-filter=KLV Preset | *.klv");
}

}  // namespace
