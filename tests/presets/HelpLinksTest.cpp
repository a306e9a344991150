/*
 * Checks how the manual and the web site are opened, in two layers. The first fixture replaces the
 * opener and the alert with recorders, so tests choose the result code and see what was asked for
 * and shown. The second lets systemOpen() start a real process, a script found first on PATH that
 * leaves its process id and its argument in files. Tests there wait for those files before judging
 * what happened.
 */
#include "KLVHelpLinks.h"

#include "NSAlert.h"
#include "ScopedEnvironment.h"
#include "SystemOpen.h"
#include "WaitForFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

// Tests set `openResult` before the call; 0 stands for success. The two vectors collect what came
// out, in order.
class HelpLinksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambdas hold `this`, so TearDown() has to take them out again. Left in place, they
        // would point to a destroyed fixture in the next test.
        setSystemOpenRunner([this](const std::string& target) {
            opened.push_back(target);
            return openResult;
        });
        setAlertPresenter([this](const NSAlert& alert) { alerts.push_back(alert); });
    }
    void TearDown() override
    {
        setSystemOpenRunner(nullptr);
        setAlertPresenter(nullptr);
    }

    int openResult = 0;
    std::vector<std::string> opened;
    std::vector<NSAlert> alerts;
};

TEST_F(HelpLinksTest, AMissingManualShowsTheAlertWithItsHomeRelativePath)
{
    openResult = 2;  // xdg-open: the file does not exist
    openOperationManual();
    // ASSERT and not EXPECT, because the next check reads element 0.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], std::string(std::getenv("HOME")) + "/" + kManualPathInHome)
        << "one argument: the whole path, spaces and all";
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].messageText(),
              "Could not open manual file:\n~/\"Documents/KLV/KLV Tessarune/KLV Tessarune Operation Manual.pdf\"");
    EXPECT_EQ(alerts[0].informativeText(), "");
    EXPECT_EQ(alerts[0].buttonTitles(), std::vector<std::string>{"OK"});
    EXPECT_EQ(alerts[0].style(), NSAlertStyleWarning);
}

TEST_F(HelpLinksTest, AnOpenedManualShowsNothing)
{
    openOperationManual();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(alerts.empty());
}

TEST_F(HelpLinksTest, TheWebSiteOpensAsOneArgumentAndFailsSilently)
{
    openResult = 4;
    openWebSite();
    EXPECT_EQ(opened, std::vector<std::string>{kWebSiteAddress});
    // rfind() with position 0 can match only at the very start, so a result of 0 means the address
    // begins with https.
    EXPECT_EQ(std::string(kWebSiteAddress).rfind("https://", 0), 0u);
    EXPECT_TRUE(alerts.empty());
}

// The real command, with an opener of the test's own first on the path: it
// writes down what it was given and then stays open, as a browser started
// by it would.
class SystemOpenCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string opener = folder.path() + "/xdg-open";
        // The process id is written before the argument, and each file is moved into place when
        // complete, so a reader never sees half of one. `exec` keeps the process id, so the
        // recorded number is that of the sleeping program.
        std::ofstream(opener) << "#!/bin/sh\n"
                                 "echo $$ > '" << pidFile << ".part' && mv '" << pidFile << ".part' '" << pidFile << "'\n"
                                 "printf '%s' \"$1\" > '" << record << ".part' && mv '" << record << ".part' '" << record << "'\n"
                                 "exec sleep 60\n";
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        path.emplace("PATH", (folder.path() + ":" + std::getenv("PATH")).c_str());
    }
    void TearDown() override
    {
        // The check matters: kill() with 0 would signal the whole process group of the test.
        if (openerPid > 0)
            kill(openerPid, SIGKILL);
    }

    // What the opener was given, once it has started.
    std::string openedTarget()
    {
        if (!waitForFile(record))
            return "(the opener never started)";
        // The script puts the id in place before the record, so once the record is there this file
        // can be read without waiting.
        openerPid = pid_t(std::stol(readWholeFile(pidFile)));
        return readWholeFile(record);
    }

    ScopedTemporaryFolder folder;
    // Built from `folder` in its initializer, so `folder` has to be declared first.
    std::string record = folder.path() + "/opened";
    std::string pidFile = folder.path() + "/pid";
    std::optional<ScopedEnvironmentVariable> path;
    pid_t openerPid = 0;
};

TEST_F(SystemOpenCommand, TheCallReturnsWhileTheOpenedProgramRuns)
{
    ASSERT_EQ(systemOpen(kWebSiteAddress), 0);
    EXPECT_EQ(openedTarget(), kWebSiteAddress);
    // Signal 0 delivers nothing and only tells whether the process exists. `openerPid` is set by
    // openedTarget(), which therefore has to run first.
    EXPECT_EQ(kill(openerPid, 0), 0) << "the opener still runs";
    errno = 0;
    // With no children at all waitpid() gives -1 and ECHILD. A running child would give 0 and a
    // finished one its id.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD) << "nothing is left for this process to reap";
}

TEST_F(SystemOpenCommand, ShellSyntaxInTheTargetIsHandedOverAsItIs)
{
    // A shell would make the marker in the working folder.
    const std::string marker = "klv-open-marker";
    const std::string target = folder.path() + "/manual; touch " + marker + " #.pdf";
    // The file has to exist, since systemOpen() answers 1 for a missing one and starts nothing.
    std::ofstream(target) << "%PDF";
    ASSERT_EQ(systemOpen(target), 0);
    EXPECT_EQ(openedTarget(), target) << "one argument: the whole path, spaces and all";
    // Checked after openedTarget() has waited, so the command has already run by now.
    EXPECT_FALSE(std::filesystem::exists(marker)) << "the shell syntax was not run";
}

TEST_F(SystemOpenCommand, AFileThatIsNotThereStartsNothing)
{
    EXPECT_EQ(systemOpen(folder.path() + "/missing.pdf"), 1);
    EXPECT_FALSE(std::filesystem::exists(record));
}

}  // namespace
