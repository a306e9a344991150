// Helper programs run with an argument vector: each argument arrives whole,
// and what a program prints comes back, up to a limit, without blocking it;
// a program started without waiting leaves nothing to reap. The programs get
// this process's environment without the host's library settings.
#include "HostChildSignals.h"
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
    ProgramOutput output;
    EXPECT_EQ(runProgram({"printf", "%s|", "a b", "$(id)", "`x`;y"}, output), 0);
    EXPECT_EQ(output.standard, "a b|$(id)|`x`;y|");
}

TEST(RunProgram, AFloodOfOutputIsCutAtTheLimitAndTheProgramStillEnds)
{
    ProgramOutput output;
    EXPECT_EQ(runProgram({"sh", "-c", "head -c 1000000 /dev/zero; head -c 1000000 /dev/zero >&2"}, output), 0);
    EXPECT_EQ(output.standard.size(), kMaxCapturedOutput);
}

TEST(RunProgram, StatusesOfFailuresAndMissingPrograms)
{
    ProgramOutput output{"left over", "left over"};
    EXPECT_EQ(runProgram({"sh", "-c", "printf partial; exit 3"}, output), 3);
    EXPECT_EQ(output.standard, "partial");
    EXPECT_EQ(output.lastErrorLine, "");
    EXPECT_EQ(runProgram({"klv-no-such-program"}, output), 127);
    EXPECT_EQ(output.standard, "");
    EXPECT_EQ(runProgram({}, output), 127);
    EXPECT_EQ(runProgram({"klv-no-such-program"}), 127);
    EXPECT_EQ(runProgram({"sh", "-c", "kill -TERM $$"}, output), 128 + SIGTERM);
}

// What a program writes to its standard error stays away from ours; its last
// line comes back, printable and cut, for the message that tells of a failure.
TEST(RunProgram, StandardErrorNeverReachesOursAndItsLastLineComesBack)
{
    struct ErrorCase {
        const char* name;
        const char* script;
        std::string lastLine;
    };
    const ErrorCase cases[] = {
        {"warnings, then the answer", "echo 'Gtk-WARNING: one' >&2; echo 'dconf: two' >&2; printf /a/path", "dconf: two"},
        {"a last line without its break, and empty lines after others", "printf 'first\\n\\n\\nlast' >&2", "last"},
        {"empty lines at the end", "printf 'the line\\n\\n' >&2", "the line"},
        {"control characters", "printf 'a\\tb\\033[1mc\\r\\n' >&2", "ab[1mc"},
        {"a long line", "head -c 5000 /dev/zero | tr '\\0' x >&2", std::string(kMaxErrorLine, 'x')},
        {"nothing", "true", ""},
    };
    for (const ErrorCase& c : cases) {
        ProgramOutput output;
        testing::internal::CaptureStderr();
        EXPECT_EQ(runProgram({"sh", "-c", c.script}, output), 0) << c.name;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.name;
        EXPECT_EQ(output.lastErrorLine, c.lastLine) << c.name;
    }
}

// A program that answers and ends, leaving behind a process that holds its
// output for seconds: the wait ends with the program, whose answer is what it
// wrote, and the program is reaped.
TEST(RunProgram, TheWaitEndsWithTheProgramNotWithAProcessItLeftHoldingItsOutput)
{
    ScopedTemporaryFolder folder;
    const std::string pidFile = folder.path() + "/leftover";
    for (bool watched : {false, true}) {
        std::filesystem::remove(pidFile);
        int calls = 0;
        const WhileProgramRuns count = [&calls](pid_t) { ++calls; };
        ProgramOutput output;
        EXPECT_EQ(runProgram({"sh", "-c",
                              "sleep 12 & echo $! > \"$1\"; printf /the/answer; "
                              "echo warned >&2",
                              "sh", pidFile},
                             output, watched ? count : WhileProgramRuns{}),
                  0);
        ASSERT_TRUE(waitForFile(pidFile));
        const pid_t leftover = pid_t(std::stol(readWholeFile(pidFile)));
        EXPECT_EQ(kill(leftover, 0), 0) << "returned while the leftover still runs";
        kill(leftover, SIGKILL);
        EXPECT_EQ(output.standard, "/the/answer");
        EXPECT_EQ(output.lastErrorLine, "warned");
        errno = 0;
        EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
        EXPECT_EQ(errno, ECHILD) << "the program was reaped";
    }
}

// A host that ignores SIGCHLD, or reaps every child in its handler, takes
// the status of a program before we can: the program still ran, and what it
// wrote is its answer. The host's action stays as it was throughout.
class HostThatReaps : public ::testing::TestWithParam<HostChildren> {
protected:
    ScopedHostChildSignals host{GetParam()};
    struct sigaction hostsAction = ScopedHostChildSignals::current();
};

TEST_P(HostThatReaps, AProgramThatRanIsNeverOneThatCouldNotStart)
{
    // Without a status the answer is what the program wrote.
    const auto ranWith = [&](int status, int expected) {
        return status == expected || (GetParam() != HostChildren::Waited && status == kProgramStatusUnknown);
    };
    for (int i = 0; i < 20; ++i) {
        ProgramOutput output;
        const int status = runProgram({"sh", "-c", "printf /the/answer; exit 3"}, output);
        EXPECT_TRUE(ranWith(status, 3)) << status;
        EXPECT_EQ(output.standard, "/the/answer");
        const int plain = runProgram({"true"});
        EXPECT_TRUE(ranWith(plain, 0)) << plain;
    }
    if (GetParam() == HostChildren::Ignored) {
        ProgramOutput output;
        EXPECT_EQ(runProgram({"printf", "x"}, output), kProgramStatusUnknown) << "the system took the status";
    }
    EXPECT_EQ(runProgram({"klv-no-such-program"}), kProgramCouldNotStart);
    EXPECT_TRUE(sameAction(ScopedHostChildSignals::current(), hostsAction));
}

TEST_P(HostThatReaps, AProgramStartedIsKnownToHaveStarted)
{
    ScopedTemporaryFolder folder;
    const std::string marker = folder.path() + "/started";
    ASSERT_EQ(startProgram({"touch", marker}), 0);
    EXPECT_TRUE(waitForFile(marker));
    EXPECT_EQ(startProgram({"klv-no-such-program"}), kProgramCouldNotStart);
    EXPECT_TRUE(sameAction(ScopedHostChildSignals::current(), hostsAction));
}

INSTANTIATE_TEST_SUITE_P(Hosts, HostThatReaps,
                         testing::Values(HostChildren::Waited, HostChildren::Ignored,
                                         HostChildren::ReapedByAHandler),
                         [](const testing::TestParamInfo<HostChildren>& info) { return nameOf(info.param); });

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
    ProgramOutput output;
    ASSERT_EQ(runProgram({"env"}, output), 0);
    const std::vector<std::string> seen = sortedLines(output.standard);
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
