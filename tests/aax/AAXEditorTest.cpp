// The AAX build's editor as a host shows it: opened in a headless window area
// of the host model, used and looked at through the view it lends, resized
// by a zoom the bank carries, ended in the host's ways.
#include "AAXEditorUser.h"
#include "AAXLoadedPlugIn.h"
#include "ScopedConfigHome.h"

#include <gtest/gtest.h>

namespace {

// Where the product's editor has what these tests press and look at, in the
// view's pixels at zoom 1: its controls lie below the preset bar's strip.
const AAX_Point kMixKnob = atPixel(38 + 35, 217 + 35 + 19);
const AAX_Point kTitleBar = atPixel(217, 21 + 19);
constexpr int32_t kCreditLine[] = {106, 292 + 19, 331, 308 + 19};  // left, top, right, bottom

class AAXEditor : public testing::Test {
protected:
    ScopedConfigHome home;
    std::unique_ptr<AAXHostInstance> instance = makeAAXInstance(kStereo);
    AAXEditorUser user{*instance};

    AAX_Point viewSize() { return user.view()->GetSize(); }
};

TEST_F(AAXEditor, TheViewIsTheEditorWithThePresetBarsStrip)
{
    user.open();
    EXPECT_EQ(user.window().size.horz, 435.0f);
    EXPECT_EQ(user.window().size.vert, 346.0f);
    EXPECT_EQ(viewSize().horz, 435.0f);
    EXPECT_EQ(viewSize().vert, 346.0f);
}

TEST_F(AAXEditor, AChunkWithAnotherZoomResizesTheHostsWindowAndTheNextOpen)
{
    user.open();
    ASSERT_EQ(instance->setChunk(kBankChunk, bankChunkWithZoom(*instance, 150)), kAAXSuccess);
    user.runMainThread();
    ASSERT_EQ(user.window().sizeRequests.size(), 1u);
    EXPECT_EQ(user.window().sizeRequests[0].vert, 519.0f);
    EXPECT_EQ(user.window().sizeRequests[0].horz, 652.0f);
    EXPECT_EQ(viewSize().horz, 652.0f);

    user.close();
    user.open();
    EXPECT_EQ(user.window().size.horz, 652.0f);
    EXPECT_EQ(user.window().size.vert, 519.0f);
}

TEST_F(AAXEditor, ControlAndTheRightButtonOnMixAreCommandAndTheSecondaryButton)
{
    user.open();
    user.click(kMixKnob, kAAXHeadlessControlKey | kAAXHeadlessRightButton);
    user.click(kMixKnob, kAAXHeadlessShiftKey | kAAXHeadlessLeftButton);
    user.click(kTitleBar);
    EXPECT_EQ(user.window().mouseDowns, (std::vector<AAXParameterMouseDown>{{"1: Mix", 24}, {"1: Mix", 0}}));
}

TEST_F(AAXEditor, TheRearPanelCarriesTheInterfaceCredit)
{
    user.open();
    auto lightPixels = [&] {
        int count = 0;
        for (int32_t y = kCreditLine[1]; y < kCreditLine[3]; ++y)
            for (int32_t x = kCreditLine[0]; x < kCreditLine[2]; ++x)
                if (const uint32_t p = user.pixel(x, y);
                    (p >> 24) > 0xd0 && ((p >> 16) & 0xff) > 0xd0 && ((p >> 8) & 0xff) > 0xd0)
                    ++count;
        return count;
    };
    const int before = lightPixels();
    user.click(kTitleBar);
    EXPECT_GT(lightPixels(), before + 50);
}

TEST_F(AAXEditor, AnObjectReleasedWhileShownLeavesTheInstanceWhole)
{
    user.open();
    instance->destroyGUI(AAXHostInstance::GUIEnd::WhileShown);
    // Messages of a chunk load find no editor.
    ASSERT_EQ(instance->setChunk(kBankChunk, bankChunkWithZoom(*instance, 200)), kAAXSuccess);
    instance->idle();
    user.open();  // a new object, which the bar sizes by the bank's zoom
    ASSERT_FALSE(user.window().sizeRequests.empty());
    EXPECT_EQ(user.window().sizeRequests.back().horz, 870.0f);
    EXPECT_EQ(viewSize().horz, 870.0f);
}

TEST_F(AAXEditor, FiftyOpensAndClosesLeaveAWorkingEditor)
{
    for (int round = 0; round < 50; ++round) {
        user.open();
        ASSERT_EQ(viewSize().horz, 435.0f) << round;
        user.close();
    }
    EXPECT_EQ(user.window().numOpens, 50);
    user.open();
    user.click(kMixKnob);
    EXPECT_EQ(user.window().mouseDowns.size(), 1u);
    instance->destroyGUI();
}

}  // namespace
