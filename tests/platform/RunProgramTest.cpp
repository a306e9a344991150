// Helper programs run with an argument vector: each argument arrives whole,
// and what a program prints comes back, up to a limit, without blocking it;
// a program started without waiting leaves nothing to reap.
#include "RunProgram.h"
#include "ScopedEnvironment.h"
#include "WaitForFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/wait.h>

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
