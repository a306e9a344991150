// Helper programs run with an argument vector: each argument arrives whole,
// and what a program prints comes back, up to a limit, without blocking it.
#include "RunProgram.h"

#include <gtest/gtest.h>

#include <string>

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
