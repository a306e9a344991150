// The GUI zoom: the window sizes the frame takes, the zoom controls at their
// limits, the GUI size menu, the stored option, the pointer through the
// zoom, the zoom of a bank or a chunk, and a close and reopen.
#include "BarFixture.h"

#include "KLVGlobalOptions.h"
#include "KLVOptionMenu.h"
#include "KLVParameterTable.h"
#include "KLVPresetBarEditor.h"
#include "KLVViewContainer.h"
#include "PresetBarControls.h"

#include <cmath>
#include <functional>
#include <limits>

namespace {

using PresetBarZoom = PresetBarTest;

// The window the host was last asked for, and the frame's own size.
std::pair<int32_t, int32_t> windowOf(const TestBarEditor& view)
{
    // A pair of 0 by 0 stands for no size asked for yet, since back() may not be called on an
    // empty vector.
    return view.windowSizes.empty() ? std::pair<int32_t, int32_t>{0, 0} : view.windowSizes.back();
}

TEST_F(PresetBarZoom, TheWindowAndTheContentScaleByTheFactor)
{
    ASSERT_TRUE(openEditor());
    struct ZoomCase {
        double factor;
        int32_t width;
        int32_t height;
    };
    // The expected sizes are the unzoomed 435 by 346 times the factor with the fraction dropped:
    // 0.85 gives 369.75 by 294.1, so 369 by 294. The factor 1.0 comes last because the check after
    // the loop needs the frame back at its plain size.
    const ZoomCase cases[] = {{0.7, 304, 242}, {0.85, 369, 294}, {1.25, 543, 432}, {1.5, 652, 519},
                              {1.75, 761, 605}, {2.5, 1087, 865}, {4.0, 1740, 1384}, {1.0, 435, 346}};
    for (const ZoomCase& c : cases) {
        bar().setZoom(c.factor);
        EXPECT_EQ(windowOf(*view), std::make_pair(c.width, c.height)) << c.factor;
        // The bar keeps the factor as asked, while the view works with the one its whole-pixel
        // height gives: at 1.25 the height is 432, so the view's zoom is 432 / 346, about 1.2486.
        EXPECT_EQ(bar().zoom, c.factor);
        EXPECT_DOUBLE_EQ(view->getZoom(), double(c.height) / 346) << c.factor;
        EXPECT_EQ(view->getFrameObject()->getViewSize().getWidth(), c.width);
        EXPECT_EQ(view->getEditorRect().getHeight(), c.height);
        EXPECT_DOUBLE_EQ(view->getFrameObject()->getTransform().scaleX, double(c.height) / 346);
    }
    // Back at 346 / 346 the transform has to be the identity again, with nothing left over from
    // the seven zooms before.
    EXPECT_TRUE(view->getFrameObject()->getTransform().isInvariant());
}

TEST_F(PresetBarZoom, AFactorThatCannotBeShownChangesNothing)
{
    ASSERT_TRUE(openEditor());
    bar().setZoom(1.5);
    const size_t asked = view->windowSizes.size();
    // Besides the values that are no usable factor, 0.002 would give a window of 0 by 0 pixels
    // once the fractions are dropped, and 1e9 a width beyond int32_t. The starting zoom of 1.5
    // makes a fall back to 1.0 show up as well.
    for (double factor : {std::nan(""), std::numeric_limits<double>::infinity(), 0.0, 0.002, -1.0, 1e9})
        bar().setZoom(factor);
    EXPECT_EQ(view->windowSizes.size(), asked);
    EXPECT_EQ(bar().zoom, 1.5);
    // An exact comparison holds here because 519 / 346 is 1.5 without rounding.
    EXPECT_EQ(view->getZoom(), 1.5);
}

TEST_F(PresetBarZoom, PlusAndMinusMoveByAPercentWithinTheLimits)
{
    ASSERT_TRUE(openEditor());
    report(kTagZoomUp, 0.0);
    // Compared with a tolerance, as hundredths such as 1.01 have no exact binary form.
    EXPECT_DOUBLE_EQ(bar().zoom, 1.01);
    EXPECT_EQ(manager->zoomPercent, 101);
    EXPECT_STREQ(bar().zoomButton->text, "101%");
    report(kTagZoomDown, 0.0);
    report(kTagZoomDown, 0.0);
    EXPECT_DOUBLE_EQ(bar().zoom, 0.99);

    // Starts right at the upper limit, so that one more step would ask for 401 percent. The lower
    // limit is tried the same way from 70.
    bar().setZoom(4.0);
    report(kTagZoomUp, 0.0);
    EXPECT_EQ(bar().zoom, 4.0);
    EXPECT_EQ(manager->zoomPercent, 400);
    bar().setZoom(0.7);
    report(kTagZoomDown, 0.0);
    EXPECT_EQ(bar().zoom, 0.7);
    EXPECT_EQ(manager->zoomPercent, 70);
    EXPECT_STREQ(bar().zoomScaleControl->text, "70%");
}

TEST_F(PresetBarZoom, TheSizeMenuSetsTheZoomAndTheStoredOption)
{
    ASSERT_TRUE(openEditor());
    // The scripted answer has to be in place before the report, which opens the menu and handles
    // the choice in one go. Entry 5 is 125 percent; entries 0 and 1 are no sizes.
    menus.answers = {5};
    report(kTagZoomScale, 1.0);
    EXPECT_EQ(bar().zoom, 1.25);
    EXPECT_EQ(windowOf(*view), std::make_pair(543, 432));
    EXPECT_STREQ(bar().zoomButton->text, "125%");
    EXPECT_STREQ(bar().zoomScaleControl->text, "125%");
    EXPECT_EQ(bar().zoomButton->zoomFactor, 1.25);
    EXPECT_EQ(manager->zoomPercent, 125);
    // The option is checked twice, as the value in memory and as read back from the preferences.
    EXPECT_EQ(gOptionZoomPercent, 125);
    EXPECT_EQ(readZoomOption(), 125);
    // The menu has left the bar, with its separator current again.
    EXPECT_EQ(tagsIn(bar().barContainer), (std::vector<int32_t>{48, 49, 41, 18, 20, 50, 51}));
    // With no answer left the menu is dismissed. It must still leave the bar, and the zoom stays
    // at 125 percent.
    menus.answers.clear();
    report(kTagZoomScale, 1.0);
    // The menu opens on entry 1 again and not on the 125 percent chosen before, so a dismissal
    // cannot be taken for a repeated choice.
    EXPECT_EQ(menus.requests.back().currentIndex, 1);
    EXPECT_EQ(tagsIn(bar().barContainer), (std::vector<int32_t>{48, 49, 41, 18, 20, 50, 51}));
    EXPECT_EQ(bar().zoom, 1.25);
}

TEST_F(PresetBarZoom, AnEntryOutsideTheSizesGivesOneHundredPercent)
{
    ASSERT_TRUE(openEditor());
    bar().setZoom(2.0);
    for (int entry : {0, 1}) {
        // The menu is in the bar just while it is shown, so the test puts it there by hand before
        // it reports the menu's tag.
        bar().barContainer->addView(bar().zoomMenu);
        bar().zoomMenu->setCurrent(entry);
        report(kTagZoomMenu, 0.0);
        EXPECT_EQ(bar().zoom, 1.0) << entry;
        // Away from 1.0 again, or the second entry would pass without having changed anything.
        bar().setZoom(2.0);
    }
}

TEST_F(PresetBarZoom, ThePercentageResetsAndTheWheelZooms)
{
    ASSERT_TRUE(openEditor());
    const VSTGUI::CPoint onPercentage(18, 9);
    screen().wheel(onPercentage, 1.0f);
    screen().wheel(onPercentage, 1.0f);
    EXPECT_DOUBLE_EQ(bar().zoom, 1.1);
    EXPECT_EQ(manager->zoomPercent, 110);
    EXPECT_FALSE(inFrame(bar().zoomPanel));
    // A double click: the plain click opens the panel, the second resets.
    const VSTGUI::CPoint zoomed(18 * bar().actualZoom, 9 * bar().actualZoom);
    // Mouse positions are window pixels, so the spot at 18, 9 has moved with the zoom: at 1.1 it
    // lies near 19.8, 9.9.
    screen().mouseDown(zoomed, VSTGUI::kLButton);
    screen().mouseUp(zoomed, 0);
    EXPECT_TRUE(inFrame(bar().zoomPanel));
    screen().mouseDown(zoomed, VSTGUI::kLButton | VSTGUI::kDoubleClick);
    screen().mouseUp(zoomed, 0);
    EXPECT_EQ(bar().zoom, 1.0);
    EXPECT_EQ(manager->zoomPercent, 100);
}

// Whatever asks for the zoom, a window size the adapter cannot have leaves
// the editor at the zoom it shows, with the bank and the option as they were.
TEST_F(PresetBarZoom, AZoomWhoseWindowIsRefusedLeavesEverythingAsItWas)
{
    ASSERT_TRUE(openEditor());
    menus.answers = {6};
    report(kTagZoomScale, 1.0);
    ASSERT_EQ(bar().zoom, 1.5);
    // Set after the zoom to 1.5, which still needs a window that follows. From here on each new
    // size is recorded but refused.
    view->windowKeepsItsSize = true;
    // A bank's zoom first: the bank keeps its percent for the next open.
    manager->zoomPercent = 200;
    bar().parameterChanged(kParamIdZoom, 0.0);
    // The bank now says 200 while the editor and the option stay at 150. The difference lets the
    // loop below tell whether a refused request wrote to either of them.
    EXPECT_EQ(manager->zoomPercent, 200);
    const VSTGUI::CPoint onPercentage(18 * 1.5, 9 * 1.5);
    struct Request {
        const char* what;
        std::function<void()> make;
    };
    const Request requests[] = {
        {"a wheel notch on the percentage", [&] { screen().wheel(onPercentage, 1.0f); }},
        {"a reset on the percentage", [&] {
             screen().mouseDown(onPercentage, VSTGUI::kLButton | VSTGUI::kDoubleClick);
             screen().mouseUp(onPercentage, 0);
         }},
        {"the plus button", [&] { report(kTagZoomUp, 0.0); }},
        {"the minus button", [&] { report(kTagZoomDown, 0.0); }},
        {"the size menu", [&] {
             // Entry 6 is the 150 percent already in force; another entry is needed for a new
             // window size to be asked for.
             menus.answers = {4};
             report(kTagZoomScale, 1.0);
         }},
    };
    for (const Request& request : requests) {
        const size_t asked = view->windowSizes.size();
        request.make();
        // One request and no more: the refusal is neither tried again nor followed by a second
        // request for the old size.
        EXPECT_EQ(view->windowSizes.size(), asked + 1) << request.what;
        EXPECT_EQ(bar().zoom, 1.5) << request.what;
        EXPECT_EQ(view->getZoom(), 1.5) << request.what;
        EXPECT_EQ(view->getFrameObject()->getTransform().scaleX, 1.5) << request.what;
        EXPECT_EQ(view->getFrameObject()->getViewSize().getSize(), VSTGUI::CPoint(652, 519)) << request.what;
        EXPECT_EQ(view->getEditorRect().getSize(), VSTGUI::CPoint(652, 519)) << request.what;
        KLVPoint location;
        screen().setCurrentMouse({652, 519}, 0);
        tick();
        view->getMouseLocation(location);
        // The bottom edge of the window: 519 / 1.5 is 346, less the strip's 19 pixels is 327. A
        // zoom changed halfway would give another number.
        EXPECT_DOUBLE_EQ(location.y, 327) << request.what;
        EXPECT_STREQ(bar().zoomButton->text, "150%") << request.what;
        EXPECT_STREQ(bar().zoomScaleControl->text, "150%") << request.what;
        EXPECT_EQ(bar().zoomButton->zoomFactor, 1.5) << request.what;
        EXPECT_EQ(manager->zoomPercent, 200) << request.what;
        EXPECT_EQ(gOptionZoomPercent, 150) << request.what;
        EXPECT_EQ(readZoomOption(), 150) << request.what;
    }
}

TEST_F(PresetBarZoom, ThePointerIsToldInUnzoomedPixelsBelowTheStrip)
{
    ASSERT_TRUE(openEditor());
    struct PointerCase {
        double factor;
        VSTGUI::CPoint atPixel;
        KLVPoint location;
    };
    // The strip is 19 unzoomed pixels high and lies above the editor's origin. Pixel row 10 at 1.0
    // is therefore -9, inside the strip, and row 38 at 2.0 is 38 / 2 - 19 = 0, the editor's first
    // row.
    const PointerCase cases[] = {
        {1.0, {100, 10}, {100, -9}},
        {1.25, {543, 432}, {543 * 346.0 / 432, 327}},
        {2.0, {0, 38}, {0, 0}},
    };
    for (const PointerCase& c : cases) {
        bar().setZoom(c.factor);
        screen().setCurrentMouse(c.atPixel, 0);
        tick();
        KLVPoint location;
        view->getMouseLocation(location);
        EXPECT_DOUBLE_EQ(location.x, c.location.x) << c.factor;
        EXPECT_DOUBLE_EQ(location.y, c.location.y) << c.factor;
    }
    // Shows that the pointer goes by the zoom from the whole-pixel height: dividing 543 by the
    // nominal 1.25 would give 434.4.
    EXPECT_NEAR(543 * 346.0 / 432, 434.90, 0.005);
}

TEST_F(PresetBarZoom, TheZoomOfABankIsTakenWithinTheControlsRange)
{
    ASSERT_TRUE(openEditor());
    struct SettingCase {
        int32_t percent;
        double zoom;
        const char* text;
        int32_t storedPercent;
    };
    // A percent of 30 or 1000 goes to the nearer limit, 70 or 400, but 1, 0 and negative ones give
    // 100. The order matters: each case ends at another zoom than the one before, so none passes
    // by standing still.
    const SettingCase cases[] = {{125, 1.25, "125%", 125}, {1, 1.0, "100%", 100},   {30, 0.7, "70%", 70},
                                 {0, 1.0, "100%", 100},    {1000, 4.0, "400%", 400}, {-40, 1.0, "100%", 100},
                                 {150, 1.5, "150%", 150}};
    for (const SettingCase& c : cases) {
        manager->zoomPercent = c.percent;
        bar().parameterChanged(kParamIdZoom, 0.0);
        EXPECT_EQ(bar().zoom, c.zoom) << c.percent;
        EXPECT_STREQ(bar().zoomButton->text, c.text) << c.percent;
        // The corrected percent is written back to the bank, so 30 is stored as 70.
        EXPECT_EQ(manager->zoomPercent, c.storedPercent) << c.percent;
    }
    // The same percent again zooms nothing more.
    const size_t asked = view->windowSizes.size();
    bar().parameterChanged(kParamIdRefresh, 0.0);
    EXPECT_EQ(view->windowSizes.size(), asked);
}

TEST_F(PresetBarZoom, AZoomChosenBeforeACloseIsInForceAfterTheReopen)
{
    ASSERT_TRUE(openEditor());
    menus.answers = {6};
    report(kTagZoomScale, 1.0);
    EXPECT_EQ(bar().zoom, 1.5);
    view->close();
    // Closing puts the live zoom back to 1.0; the choice of 150 percent has to come back from what
    // was stored.
    EXPECT_EQ(bar().zoom, 1.0);
    EXPECT_EQ(view->getZoom(), 1.0);

    ASSERT_TRUE(openEditor());
    EXPECT_EQ(bar().zoom, 1.5);
    EXPECT_EQ(windowOf(*view), std::make_pair(652, 519));
    EXPECT_EQ(view->getFrameObject()->getViewSize().getHeight(), 519);
    EXPECT_STREQ(bar().zoomButton->text, "150%");
}

TEST_F(PresetBarZoom, AZoomThatArrivesWhileClosedWaitsForTheNextOpen)
{
    ASSERT_TRUE(openEditor());
    view->close();
    manager->zoomPercent = 175;
    // Reported with no window open, the change must leave the zoom at 1.0. The percent waits in
    // the manager until the next open takes it.
    bar().parameterChanged(kParamIdZoom, 0.0);
    EXPECT_EQ(bar().zoom, 1.0);
    ASSERT_TRUE(openEditor());
    EXPECT_EQ(bar().zoom, 1.75);
    EXPECT_EQ(windowOf(*view), std::make_pair(761, 605));
    EXPECT_STREQ(bar().zoomButton->text, "175%");
}

TEST_F(PresetBarZoom, AResizeFromOutsideTakesANewEditorSizeAtTheZoomInForce)
{
    ASSERT_TRUE(openEditor());
    bar().setZoom(2.0);
    // The size passed in is the editor's own, unzoomed and without the strip. The frame becomes
    // 500 * 2 by (327 + 19) * 2, which is 1000 by 692.
    view->resizeEditor(500, 327);
    EXPECT_EQ(windowOf(*view), std::make_pair(500, 327));
    EXPECT_EQ(view->getFrameObject()->getViewSize().getWidth(), 1000);
    EXPECT_EQ(view->getFrameObject()->getViewSize().getHeight(), 692);
    // The root container and the bar's layout stay in unzoomed units: the right edge is 500, not
    // 1000, and the help button starts 21 pixels before it.
    EXPECT_EQ(view->getRootContainer()->getViewSize().right, 500);
    EXPECT_EQ(bar().layoutRects[kPlaceHelpButton].left, 479);
}

}  // namespace
