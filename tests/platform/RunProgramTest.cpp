// Helper programs run with an argument vector: each argument arrives whole,
// and what a program prints comes back, up to a limit, without blocking it;
// a program started without waiting leaves nothing to reap. The programs get
// this process's environment without the host's library settings.
#include "RunProgram.h"
#include "ScopedEnvironment.h"
#include "WaitForFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

TEST(RunProgram, ArgumentsArriveWholeAndTheOutputComesBack)
{
    std::string output;
    EXPECT_EQ(runProgram({"printf", "%s|", "a b", "$(id)", "`x`;y"}, output), 0);
    EXPECT_EQ(output, "a b|$(id)|`x`;y|");
}

TEST(RunProgram, AFloodOfOutputIsCutAtTheLimitAndTheProgramStillEnds)
{
    std::string output;
    EXPECT_EQ(runProgram({"head", "-c", "1000000", "/dev/zero"}, output), 0);
    EXPECT_EQ(output.size(), kMaxCapturedOutput);
}

TEST(RunProgram, StatusesOfFailuresAndMissingPrograms)
{
    std::string output = "left over";
    EXPECT_EQ(runProgram({"sh", "-c", "printf partial; exit 3"}, output), 3);
    EXPECT_EQ(output, "partial");
    EXPECT_EQ(runProgram({"klv-no-such-program"}, output), 127);
    EXPECT_EQ(output, "");
    EXPECT_EQ(runProgram({}, output), 127);
    EXPECT_EQ(runProgram({"klv-no-such-program"}), 127);
}

// A host that brings its own libraries: its library settings, and names that
// only begin like them.
class HostWithItsOwnLibraries : public ::testing::Test {
protected:
    // The environment as `env` prints it: one "NAME=value" a line, sorted,
    // without those that begin with `left`.
    static std::vector<std::string> sortedLines(const std::string& text, const std::string& left = "\n")
    {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            if (!line.starts_with(left))
                lines.push_back(line);
        }
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    // This process's environment less the two library settings.
    static std::vector<std::string> expectedForChildren(const std::string& left = "\n")
    {
        std::string lines;
        for (char** entry = environ; *entry; ++entry) {
            const std::string line = *entry;
            if (!line.starts_with("LD_LIBRARY_PATH=") && !line.starts_with("LD_PRELOAD="))
                lines += line + "\n";
        }
        return sortedLines(lines, left);
    }

    void expectHostsEnvironmentUnchanged() const
    {
        EXPECT_STREQ(std::getenv("LD_LIBRARY_PATH"), libraryPath.c_str());
        EXPECT_STREQ(std::getenv("LD_PRELOAD"), "libm.so.6");
    }

    ScopedTemporaryFolder libraries{"klv-host-libraries"};
    std::string libraryPath = libraries.path() + ":/opt/host/lib";
    ScopedEnvironmentVariable hostLibraries{"LD_LIBRARY_PATH", libraryPath.c_str()};
    // Loads in any program, so that nothing but its presence is seen.
    ScopedEnvironmentVariable hostPreload{"LD_PRELOAD", "libm.so.6"};
    ScopedEnvironmentVariable lookAlike{"LD_LIBRARY_PATH_KLV", "kept"};
    ScopedEnvironmentVariable prefixed{"KLV_LD_PRELOAD", "kept"};
    ScopedEnvironmentVariable locale{"LC_ALL", "C.UTF-8"};
};

TEST_F(HostWithItsOwnLibraries, AProgramRunGetsEverythingButTheLibrarySettings)
{
    std::string output;
    ASSERT_EQ(runProgram({"env"}, output), 0);
    const std::vector<std::string> seen = sortedLines(output);
    EXPECT_EQ(seen, expectedForChildren());
    EXPECT_TRUE(std::binary_search(seen.begin(), seen.end(), "LD_LIBRARY_PATH_KLV=kept"));
    EXPECT_TRUE(std::binary_search(seen.begin(), seen.end(), "KLV_LD_PRELOAD=kept"));
    expectHostsEnvironmentUnchanged();

    EXPECT_EQ(runProgram({"sh", "-c", "test -z \"${LD_LIBRARY_PATH+set}${LD_PRELOAD+set}\""}), 0)
        << "the program that is not read from has them neither";
    expectHostsEnvironmentUnchanged();
}

TEST_F(HostWithItsOwnLibraries, AProgramStartedGetsEverythingButTheLibrarySettings)
{
    const std::string listing = libraries.path() + "/environment";
    ASSERT_EQ(startProgram({"sh", "-c", "env > \"$1.part\" && mv \"$1.part\" \"$1\"", "sh", listing}), 0);
    ASSERT_TRUE(waitForFile(listing));
    // The shell exports the folder it runs in.
    EXPECT_EQ(sortedLines(readWholeFile(listing), "PWD="), expectedForChildren("PWD="));
    expectHostsEnvironmentUnchanged();
}

}  // namespace

// A started program runs on by itself: the call has returned while it still
// runs, and this process is left with no child to wait for.
TEST(StartProgram, ReturnsWhileTheProgramRunsAndLeavesNoChild)
{
    ScopedTemporaryFolder folder;
    const std::string pidFile = folder.path() + "/pid";
    // The pid appears whole (written aside, then renamed), and stays the
    // program's through the exec.
    ASSERT_EQ(startProgram({"sh", "-c", "echo $$ > \"$1.part\" && mv \"$1.part\" \"$1\" && exec sleep 60", "sh",
                            pidFile}),
              0);
    ASSERT_TRUE(waitForFile(pidFile));
    const pid_t program = pid_t(std::stol(readWholeFile(pidFile)));
    EXPECT_EQ(kill(program, 0), 0) << "still running";
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD) << "no child of ours, running or ended";
    kill(program, SIGKILL);
}

TEST(StartProgram, ArgumentsArriveWholeWithoutAShell)
{
    ScopedTemporaryFolder folder;
    // A shell would make the marker in the working folder.
    const std::string marker = "klv-start-marker";
    const std::string literal = folder.path() + "/a; touch " + marker + " #";
    ASSERT_EQ(startProgram({"touch", literal}), 0);
    ASSERT_TRUE(waitForFile(literal)) << "one file of that whole name";
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(StartProgram, AMissingProgramCannotStart)
{
    EXPECT_EQ(startProgram({"klv-no-such-program"}), 127);
    EXPECT_EQ(startProgram({}), 127);
}
