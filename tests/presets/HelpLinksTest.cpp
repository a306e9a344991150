#include "KLVHelpLinks.h"

#include "NSAlert.h"
#include "SystemOpen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

class HelpLinksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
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
    EXPECT_EQ(std::string(kWebSiteAddress).rfind("https://", 0), 0u);
    EXPECT_TRUE(alerts.empty());
}

// The real command, without a shell: a file name full of shell syntax is
// handed over as it is and cannot run anything.
TEST(SystemOpenCommand, ShellSyntaxInTheTargetRunsNothing)
{
    const std::string marker = testing::TempDir() + "klv-open-marker";
    std::remove(marker.c_str());
    const std::string target = testing::TempDir() + "missing; touch " + marker + " #.pdf";
    setenv("DISPLAY", "", 1);  // keep xdg-open from starting anything graphical
    const int result = systemOpen(target);
    EXPECT_NE(result, 0);
    EXPECT_NE(access(marker.c_str(), F_OK), 0) << "the shell syntax was not run";
}

}  // namespace
