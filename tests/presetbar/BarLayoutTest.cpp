// The bar as the editor's open builds it: its controls and their places, the
// drop-down panels kept out of the frame, the two menus, the "?" button that
// follows the width, and what a second open or a close leaves behind.
#include "BarFixture.h"

#include "CControl.h"
#include "CKLVViewContainerWrapper.h"
#include "KLVPresetBarEditor.h"
#include "KLVTextLabel.h"
#include "PresetBarControls.h"

#include <cstdio>
#include <string>

namespace {

// The rectangle becomes text so that whole lists of places compare in one check and a failure
// prints coordinates. %g drops needless decimals: a right edge of 435.0 reads "435".
std::string rectText(const VSTGUI::CRect& r)
{
    char text[96];
    std::snprintf(text, sizeof text, "(%g, %g)-(%g, %g)", r.left, r.top, r.right, r.bottom);
    return text;
}

// The places come in child order, so entry i belongs to the same control as entry i of tagsIn. A
// container without a toolkit view gives an empty list, which fails the comparison instead of
// crashing.
std::vector<std::string> placesIn(KLVViewContainer* container)
{
    std::vector<std::string> places;
    if (VSTGUI::CViewContainer* view = toolkitContainer(container)) {
        for (uint32_t i = 0; i < view->getNbViews(); ++i)
            places.push_back(rectText(view->getView(i)->getViewSize()));
    }
    return places;
}

using PresetBarLayout = PresetBarTest;

TEST_F(PresetBarLayout, OpenShowsTheBarControlsInOrderAndNoPanel)
{
    ASSERT_TRUE(openEditor());
    VSTGUI::CFrame* frame = view->getFrameObject();
    // The root container, then the bar above it.
    ASSERT_EQ(frame->getNbViews(), 2u);
    EXPECT_EQ(frame->getView(1), toolkitContainer(bar().barContainer));
    EXPECT_EQ(rectText(frame->getView(1)->getViewSize()), "(0, 0)-(435, 19)");

    EXPECT_EQ(tagsIn(bar().barContainer), (std::vector<int32_t>{48, 49, 41, 18, 20, 50, 51}));
    // Read beside the tags above: the fourth control, tag 18, takes (154, 2)-(300, 16), and the
    // last, tag 51, ends 3 pixels before the right edge of 435.
    EXPECT_EQ(placesIn(bar().barContainer),
              (std::vector<std::string>{"(4, 2)-(32, 16)", "(40, 2)-(88, 16)", "(95, 2)-(147, 16)",
                                        "(154, 2)-(300, 16)", "(301, 2)-(332, 16)", "(340, 2)-(360, 16)",
                                        "(414, 1)-(432, 16)"}));
    // The panels are built at open but stay outside the frame. They share one strip directly under
    // the bar, from 19 to 38, as high as the bar itself.
    for (KLVViewContainer* panel : {bar().zoomPanel, bar().managePanel, bar().memoPanel, bar().helpPanel}) {
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(inFrame(panel));
        EXPECT_EQ(rectText(toolkitContainer(panel)->getViewSize()), "(0, 19)-(435, 38)");
    }
    EXPECT_EQ(tagsIn(bar().zoomPanel), (std::vector<int32_t>{56, 52, 54}));
    EXPECT_EQ(tagsIn(bar().managePanel), (std::vector<int32_t>{22, 21, 24, 23, 46}));
    // The letters are no buttons, but carry the tags of their slots.
    EXPECT_EQ(tagsIn(bar().memoPanel), (std::vector<int32_t>{37, -1, 39, 38, -1, 40}));
    EXPECT_EQ(bar().memoALabel->tag, 37);
    EXPECT_EQ(bar().memoBLabel->tag, 38);
    EXPECT_STREQ(bar().memoALabel->text, "A");
    EXPECT_EQ(tagsIn(bar().helpPanel), (std::vector<int32_t>{43, 45}));
    EXPECT_EQ(placesIn(bar().memoPanel),
              (std::vector<std::string>{"(6, 2)-(18, 16)", "(19, 2)-(31, 16)", "(32, 2)-(44, 16)", "(55, 2)-(67, 16)",
                                        "(68, 2)-(80, 16)", "(81, 2)-(93, 16)"}));

    // The name box shows the current preset; hints follow the option.
    EXPECT_STREQ(bar().nameControl->numberText, "00: ");
    EXPECT_STREQ(bar().nameControl->nameText, "Default");
    EXPECT_EQ(bar().hintControl->value, 1.0);
    EXPECT_STREQ(bar().zoomButton->text, "100%");
}

// The preset and its edited flag are set straight in the manager, with no report to the bar. The
// menu can show them only if it reads the bank at the moment it pops up. No answers are scripted,
// so both menus are dismissed.
TEST_F(PresetBarLayout, TheMenusShowTheirEntriesWhenTheyPopUp)
{
    ASSERT_TRUE(openEditor());
    manager->currentPreset = 3;
    manager->editedFlags[3] = 1;
    report(kTagPresetName, 0.0);
    report(kTagZoomScale, 1.0);
    ASSERT_EQ(menus.requests.size(), 2u);

    const VSTGUI::PlatformMenuRequest& presets = menus.requests[0];
    ASSERT_EQ(presets.items.size(), 17u);
    EXPECT_EQ(presets.items[0].title, "00:\tDefault");
    EXPECT_EQ(presets.items[3].title, "03:\tLow & Dark  [EDIT]");
    EXPECT_EQ(presets.items[5].title, "05:\tDetuned");
    EXPECT_EQ(presets.items[16].title, "16:\tInit");
    EXPECT_EQ(presets.currentIndex, 3);

    const VSTGUI::PlatformMenuRequest& sizes = menus.requests[1];
    // A disabled title, a separator and eight sizes make ten entries, so the first size has index
    // 2 and the last index 9.
    ASSERT_EQ(sizes.items.size(), 10u);
    EXPECT_EQ(sizes.items[0].title, "GUI size");
    EXPECT_TRUE(sizes.items[0].disabled);
    EXPECT_TRUE(sizes.items[1].separator);
    EXPECT_EQ(sizes.items[2].title, "70%");
    EXPECT_EQ(sizes.items[9].title, "250%");
    // The separator is the current entry, not the size in force, although the zoom stands at 100%
    // here.
    EXPECT_EQ(sizes.currentIndex, 1);
}

TEST_F(PresetBarLayout, TheHelpButtonFollowsTheWidthAndAResizeClosesThePanel)
{
    ASSERT_TRUE(openEditor());
    report(kTagMemoButton, 1.0);
    ASSERT_TRUE(inFrame(bar().memoPanel));
    const auto before = placesIn(bar().barContainer);

    // The new width is 435 pixels more than the old one, so the button's left edge must go from
    // 414 to 849 and its right edge from 432 to 867.
    bar().resize(870);
    EXPECT_FALSE(inFrame(bar().memoPanel));
    EXPECT_FALSE(bar().panelActive);
    EXPECT_EQ(bar().memoButton->value, 0.0);
    EXPECT_TRUE(inFrame(bar().barContainer));
    EXPECT_EQ(rectText(toolkitContainer(bar().barContainer)->getViewSize()), "(0, 0)-(870, 19)");
    EXPECT_EQ(rectText(toolkitContainer(bar().helpPanel)->getViewSize()), "(0, 19)-(870, 38)");
    auto after = placesIn(bar().barContainer);
    EXPECT_EQ(after.back(), "(849, 1)-(867, 16)");
    // With the old place of the button put back, a single comparison shows that the six other
    // controls did not move.
    after.back() = before.back();
    EXPECT_EQ(after, before);
    // The rectangle kept from the layout stays at 414 while the view itself moves.
    EXPECT_EQ(bar().helpButton->originalRect.left, 414);
}

TEST_F(PresetBarLayout, ASecondOpenOfTheBarBuildsNothingMore)
{
    ASSERT_TRUE(openEditor());
    KLVViewContainer* firstBar = bar().barContainer;
    // The same size as the first open: 346 is the 19 pixel bar plus 327 for the product editor.
    bar().open(435, 346);
    EXPECT_EQ(bar().barContainer, firstBar);
    EXPECT_EQ(view->getFrameObject()->getNbViews(), 2u);
    report(kTagPresetName, 0.0);
    ASSERT_EQ(menus.requests.size(), 1u);
    // A menu filled a second time would show more than the 17 presets.
    EXPECT_EQ(menus.requests[0].items.size(), 17u);
}

// Notes the toolkit views that are destroyed.
class DeletionNotes : public VSTGUI::IViewListener {
public:
    void viewWillDelete(VSTGUI::CView* view) override
    {
        ++deleted;
        // The notes object lives on the test's stack and is registered by address, so it leaves
        // the view's listener list before the view goes.
        view->unregisterViewListener(this);
    }
    int deleted = 0;
};

// Three rounds on the same editor object show that a close leaves nothing that disturbs the next
// open. The help panel is opened each time so that one panel is in the frame and three are outside
// it, which are two different ways to be destroyed.
TEST_F(PresetBarLayout, CloseTakesTheBarAndItsPanelsAndAReopenBuildsThemAnew)
{
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(openEditor());
        report(kTagHelpButton, 1.0);
        DeletionNotes notes;
        for (KLVViewContainer* container :
             {bar().barContainer, bar().zoomPanel, bar().managePanel, bar().memoPanel, bar().helpPanel})
            toolkitContainer(container)->registerViewListener(&notes);
        view->close();
        // The bar and the shown panel with the frame, the three others with
        // their wrappers.
        EXPECT_EQ(notes.deleted, 5);
        // The pointers must be null after the close, because the views behind them are gone and
        // later ticks still reach the bar.
        EXPECT_EQ(bar().barContainer, nullptr);
        EXPECT_EQ(bar().helpButton, nullptr);
        EXPECT_EQ(bar().hintControl, nullptr);
        EXPECT_FALSE(bar().helpPanelOpen);
        EXPECT_FALSE(bar().panelActive);
        EXPECT_TRUE(bar().isOpen);
        // The closed editor's ticks leave the bar alone.
        tick(3);
    }
    ASSERT_TRUE(openEditor());
    EXPECT_EQ(tagsIn(bar().barContainer), (std::vector<int32_t>{48, 49, 41, 18, 20, 50, 51}));
}

TEST_F(PresetBarLayout, ClosingPanelsWithNoneShownReleasesTheMenuButtons)
{
    ASSERT_TRUE(openEditor());
    // The values are set directly, without a report, so the buttons look pressed while no panel is
    // in the frame. The casts give the list one common element type.
    for (KLVBaseControl* button : {static_cast<KLVBaseControl*>(bar().zoomButton),
                                   static_cast<KLVBaseControl*>(bar().manageButton),
                                   static_cast<KLVBaseControl*>(bar().memoButton),
                                   static_cast<KLVBaseControl*>(bar().helpButton)})
        button->setValue(1.0);
    // Stands for a hold and a fade in progress; closePanels must clear both counters even when it
    // finds no panel to take away.
    bar().holdCountdown = 12;
    bar().fadeStepsLeft = 4;
    bar().closePanels();
    EXPECT_EQ(bar().zoomButton->value, 0.0);
    EXPECT_EQ(bar().manageButton->value, 0.0);
    EXPECT_EQ(bar().memoButton->value, 0.0);
    EXPECT_EQ(bar().helpButton->value, 0.0);
    EXPECT_EQ(bar().holdCountdown, 0);
    EXPECT_EQ(bar().fadeStepsLeft, 0);
}

// openEditor is not called, so the editor object exists without a frame. Beyond the two null
// checks, the test passes by getting through the resize, the reports, the refresh and the idle
// call without touching a missing control.
TEST_F(PresetBarLayout, WithoutAFrameTheBarBuildsNothing)
{
    bar().open(435, 346);
    EXPECT_EQ(bar().barContainer, nullptr);
    EXPECT_EQ(bar().nameControl, nullptr);
    // Every later operation skips what is missing.
    bar().resize(870);
    // (Not the manual, which would open a window.)
    for (int tag = 18; tag <= 56; ++tag) {
        if (tag != kTagOpenManual)
            report(tag, 0.0);
    }
    bar().parameterChanged(kParamIdRefresh, 0.0);
    bar().idle();
}

}  // namespace
