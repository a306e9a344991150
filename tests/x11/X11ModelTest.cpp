// The desktop's rules that need no X server: the popup's font weights, keys
// and pointer words in the toolkit's terms, menu layout and keyboard moves,
// monitors in the screen list's coordinates and back, the wall clock's bound.
#include "PangoText.h"
#include "PlatformRunLoop.h"
#include "TimerClock.h"
#include "WallClockDriver.h"
#include "x11/MenuLayout.h"
#include "x11/MonitorGeometry.h"
#include "x11/X11KeyTranslation.h"
#include "x11/X11PointerInput.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace VSTGUI;
using namespace VSTGUI::X11;

// The two ordinary weights, 5 and 9, land on Pango's normal 400 and bold 700. A number below the
// scale still has to give a weight Pango takes, so -3 ends at 100, and 15 reaches 1000, the top of
// Pango's range.
TEST(PopupText, AFontManagersWeightsBecomePangos)
{
    EXPECT_EQ(PangoText::weightFromFontManager(5), 400);
    EXPECT_EQ(PangoText::weightFromFontManager(9), 700);
    EXPECT_EQ(PangoText::weightFromFontManager(-3), 100);
    EXPECT_EQ(PangoText::weightFromFontManager(15), 1000);
}

TEST(Keys, KeySymbolsBecomeTheToolkitsKeys)
{
    // The held keys are named as they stand on the keyboard, while the last field expects the
    // toolkit's flags, which are assigned differently.
    struct Case {
        uint32_t keysym;
        PhysicalModifiers held;
        int32_t character;
        uint8_t virt;
        uint8_t modifiers;
    };
    // Control maps to the command flag, Alt to the alternate flag and Super to the control flag. A
    // key with a virtual code has character 0, except space, which carries both. A character is a
    // code point, so the euro sign gives 0x20ac, and Shift or F5 alone gives neither character nor
    // code.
    const Case cases[] = {
        {XKB_KEY_a, {}, 'a', VKEY_NONE, 0},
        {XKB_KEY_A, {.shift = true}, 'A', VKEY_NONE, MODIFIER_SHIFT},
        // Control-A keeps its letter and carries the primary modifier.
        {XKB_KEY_a, {.control = true}, 'a', VKEY_NONE, MODIFIER_COMMAND},
        {XKB_KEY_space, {}, ' ', VKEY_SPACE, 0},
        {XKB_KEY_Return, {.alt = true}, 0, VKEY_RETURN, MODIFIER_ALTERNATE},
        {XKB_KEY_KP_Enter, {}, 0, VKEY_ENTER, 0},
        {XKB_KEY_Escape, {.super = true}, 0, VKEY_ESCAPE, MODIFIER_CONTROL},
        {XKB_KEY_BackSpace, {}, 0, VKEY_BACK, 0},
        {XKB_KEY_Tab, {}, 0, VKEY_TAB, 0},
        {XKB_KEY_KP_Left, {}, 0, VKEY_LEFT, 0},
        {XKB_KEY_Page_Down, {}, 0, VKEY_PAGEDOWN, 0},
        {XKB_KEY_Delete, {}, 0, VKEY_DELETE, 0},
        {XKB_KEY_EuroSign, {}, 0x20ac, VKEY_NONE, 0},
        {XKB_KEY_Shift_L, {}, 0, VKEY_NONE, 0},
        {XKB_KEY_F5, {}, 0, VKEY_NONE, 0},
    };
    for (const Case& c : cases) {
        const VstKeyCode key = keyCodeFor(c.keysym, c.held);
        EXPECT_EQ(key.character, c.character) << std::hex << c.keysym;
        EXPECT_EQ(key.virt, c.virt) << std::hex << c.keysym;
        EXPECT_EQ(key.modifier, c.modifiers) << std::hex << c.keysym;
    }
    // Shift and F5 translate to the same empty key code above, so whether a key is a modifier has
    // to be asked of the key symbol itself.
    EXPECT_TRUE(isModifierKey(XKB_KEY_Control_R));
    EXPECT_TRUE(isModifierKey(XKB_KEY_ISO_Level3_Shift));
    EXPECT_FALSE(isModifierKey(XKB_KEY_a));
}

TEST(Pointer, StateWordsBecomeButtonStates)
{
    // Button 1..3 are the state bits 8, 9, 10; Shift 0, Lock 1, Control 2, Mod1 3, Mod4 6.
    EXPECT_EQ(buttonStateFromState(0x100 | 0x1), kLButton | kShift);
    // Bit 10 alone is the right button, and bits 2 and 3 add Control and Alt.
    EXPECT_EQ(buttonStateFromState(0x400 | 0x4 | 0x8), kRButton | kControl | kAlt);
    // The Lock bit, 0x2, leaves no trace in the result. If it did, every comparison of button
    // states would fail while Caps Lock is on.
    EXPECT_EQ(buttonStateFromState(0x200 | 0x40 | 0x2), kMButton | kApple);
    EXPECT_EQ(buttonFromDetail(1), kLButton);
    // Core X11 reports wheel steps as presses of buttons 4 to 7, so those details must not pass
    // for mouse buttons.
    EXPECT_EQ(buttonFromDetail(4), 0);
    struct Wheel {
        uint8_t detail;
        CMouseWheelAxis axis;
        float distance;
    };
    for (const Wheel& w : {Wheel{4, kMouseWheelAxisY, 1}, Wheel{5, kMouseWheelAxisY, -1},
                           Wheel{6, kMouseWheelAxisX, 1}, Wheel{7, kMouseWheelAxisX, -1}}) {
        // The starting values are wrong on purpose for the vertical rows, and a distance of 0 is
        // wrong for all four, so a call that returns true without writing its results fails.
        CMouseWheelAxis axis = kMouseWheelAxisX;
        float distance = 0;
        ASSERT_TRUE(wheelFromDetail(w.detail, axis, distance));
        EXPECT_EQ(axis, w.axis);
        EXPECT_EQ(distance, w.distance);
    }
    CMouseWheelAxis axis;
    float distance;
    // Button 3 is no wheel step. The two variables go in without a value and are not read
    // afterwards, since only the refusal counts.
    EXPECT_FALSE(wheelFromDetail(3, axis, distance));
}

TEST(Pointer, ASecondPressSoonAndNearIsADoubleClick)
{
    struct Press {
        int32_t button;
        CPoint where;
        uint32_t time;
        bool isDouble;
    };
    // The rows form one running sequence. A gap of 300 ms and 3 pixels still counts, while 500 ms
    // or 8 pixels is too much. The left press at 2100 is single although another left press came
    // 200 ms before, because the right press came in between.
    const Press presses[] = {
        {kLButton, {10, 10}, 1000, false},
        {kLButton, {12, 13}, 1300, true},   // near and soon
        {kLButton, {12, 13}, 1400, false},  // the third press starts anew
        {kLButton, {12, 13}, 1900, false},  // too late
        {kRButton, {12, 13}, 2000, false},  // another button
        {kLButton, {12, 13}, 2100, false},
        {kLButton, {20, 13}, 2200, false},  // too far
    };
    // One counter takes all the presses, so reordering or removing a row changes what the later
    // rows should expect.
    ClickCounter clicks;
    for (size_t i = 0; i < std::size(presses); ++i)
        EXPECT_EQ(clicks.press(presses[i].button, presses[i].where, presses[i].time), presses[i].isDouble) << i;
    // The server's clock wraps round.
    ClickCounter wrapping;
    // From 0xffffff00 to 0x20 is 0x120, or 288 ms, when subtracted as unsigned 32-bit numbers.
    // Compared as plain numbers, the second press would seem to come long before the first.
    wrapping.press(kLButton, {0, 0}, 0xffffff00);
    EXPECT_TRUE(wrapping.press(kLButton, {0, 0}, 0x20));
}

namespace {

// Item 0 is a disabled title, item 1 a separator, and items 2 to 6 are the sizes, with "100%" at
// index 4 checked. The expected indices in both menu tests rest on this order.
std::vector<PlatformMenuItem> sizeMenu()
{
    std::vector<PlatformMenuItem> items = {{"GUI size", true}, {"-", false, false, true}};
    for (const char* size : {"70%", "85%", "100%", "125%", "150%"})
        items.push_back({size, false, std::string(size) == "100%"});
    return items;
}

// A fixed width for each byte makes the expected columns simple sums and keeps fonts out of the
// test.
const MenuLayout::TextWidth tenPixelsALetter = [](const std::string& text) { return 10.0 * text.size(); };

}  // namespace

TEST(Menu, ColumnsAreAsWideAsTheirWidestTitleAndSeparatorsAreLow)
{
    MenuLayout::Metrics metrics;
    // With four items to a column, items 0 to 3 fill the first and 4 to 6 the second.
    const MenuLayout layout(sizeMenu(), 4, tenPixelsALetter, metrics);
    ASSERT_EQ(layout.getCount(), 7);
    const CCoord firstWidth = 80 + metrics.checkWidth + metrics.rightPadding;  // "GUI size"
    const CCoord secondWidth = 40 + metrics.checkWidth + metrics.rightPadding;  // "125%"
    // The layout has a border of 1 pixel, rows of 20 and separators of 9, so the first row runs
    // from 1 to 21 and the separator from 21 to 30.
    EXPECT_EQ(layout.getItemRect(0), CRect(1, 1, 1 + firstWidth, 21));
    EXPECT_EQ(layout.getItemRect(1), CRect(1, 21, 1 + firstWidth, 30));
    EXPECT_EQ(layout.getItemRect(4), CRect(1 + firstWidth, 1, 1 + firstWidth + secondWidth, 21));
    // The height comes from the taller first column: 20 + 9 + 20 + 20 and the two borders make 71,
    // though the second column needs only 60 for its rows.
    EXPECT_EQ(layout.getSize(), CPoint(2 + firstWidth + secondWidth, 2 + 20 + 9 + 20 + 20));
    // A separator is still found by its position. Whether an item may be chosen is a separate
    // question, which itemAt does not answer.
    EXPECT_EQ(layout.itemAt({5, 25}), 1);
    EXPECT_EQ(layout.itemAt({0, 0}), -1);
}

TEST(Menu, KeysSkipSeparatorsAndDisabledItemsAndWrap)
{
    const MenuLayout layout(sizeMenu(), 4, tenPixelsALetter, {});
    // An index of -1 means that no item is current, so moving down finds the first item that can
    // be chosen and moving up the last.
    EXPECT_EQ(layout.step(-1, 1), 2);
    EXPECT_EQ(layout.step(-1, -1), 6);
    EXPECT_EQ(layout.step(6, 1), 2);
    EXPECT_EQ(layout.step(2, -1), 6);
    // Item 2 starts at height 30, while items 5 and 6 start at 21 and 41. The distances are 9 and
    // 11, so item 5 wins. Going back from item 6 at 41, item 3 at 50 beats item 2 at 30 in the
    // same way.
    EXPECT_EQ(layout.stepColumn(2, 1), 5);   // from "70%" to "125%", the nearest in height
    EXPECT_EQ(layout.stepColumn(6, -1), 3);  // from "150%" to "85%"
    EXPECT_EQ(layout.stepColumn(5, 1), 5);  // no column further right
    const MenuLayout nothingToChoose({{"-", false, false, true}, {"off", true}}, 0, tenPixelsALetter, {});
    // With nothing to choose the search has to end with -1 instead of wrapping round forever.
    EXPECT_EQ(nothingToChoose.step(-1, 1), -1);
}

TEST(Monitors, TheScreenListCountsFromTheBottomLeftOfThePrimaryAndBack)
{
    // A laptop below and left of a taller primary monitor.
    const std::vector<MonitorArea> monitors = {
        {0, 1200, 1366, 768, false},
        {1366, 0, 1920, 1200, true},
        {3286, 200, 1080, 1920, false},
    };
    // The primary comes first whatever its place in the input, and the others keep their order.
    // Heights are turned over against the primary's bottom edge: the laptop's is 1200 - (1200 +
    // 768) = -768, and the third monitor's is 1200 - (200 + 1920) = -920.
    const std::vector<NSRect> frames = toScreenFrames(monitors);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0], NSMakeRect(0, 0, 1920, 1200));
    EXPECT_EQ(frames[1], NSMakeRect(-1366, -768, 1366, 768));
    EXPECT_EQ(frames[2], NSMakeRect(1920, -920, 1080, 1920));
    EXPECT_EQ(primaryOrigin(monitors), CPoint(1366, 0));
    EXPECT_TRUE(toScreenFrames({}).empty());
    // Without a primary the first monitor stands in.
    EXPECT_EQ(toScreenFrames({{100, 50, 800, 600, false}}).front(), NSMakeRect(0, 0, 800, 600));

    // Each monitor comes back where the server has it, and so does a field
    // on one of them; a point is the centre of its pixel.
    const CRect areas[] = {{0, 1200, 1366, 1968}, {1366, 0, 3286, 1200}, {3286, 200, 4366, 2120}};
    EXPECT_EQ(rootRectOf(monitors, frames[0]), areas[1]);
    EXPECT_EQ(rootRectOf(monitors, frames[1]), areas[0]);
    EXPECT_EQ(rootRectOf(monitors, frames[2]), areas[2]);
    // The half pixel survives both conversions: the field's lower edge is 1200 - 131.5 - 17 =
    // 1051.5, and turning it back gives a top of 131.5 again.
    EXPECT_EQ(rootRectOf(monitors, NSMakeRect(100, 1200 - 131.5 - 17, 120, 17)), CRect(1466, 131.5, 1586, 148.5));
    EXPECT_EQ(screenPointOf(monitors, CPoint(1366, 0)), (NSPoint{0.5, 1199.5}));
    // The pixel's centre is (0.5, 1967.5), which becomes 0.5 - 1366 = -1365.5 and 1200 - 1967.5 =
    // -767.5.
    EXPECT_EQ(screenPointOf(monitors, CPoint(0, 1967)), (NSPoint{-1365.5, -767.5}));
}

TEST(Monitors, WindowsAreKeptOnTheMonitorThatHoldsThem)
{
    // The second monitor is only half as high as the first, which leaves a part of the bounding
    // area that belongs to neither.
    const std::vector<MonitorArea> monitors = {{0, 0, 1000, 800, true}, {1000, 0, 500, 400, false}};
    const CRect everything(0, 0, 1500, 800);
    EXPECT_EQ(monitorFor(monitors, {1200, 100}, everything), CRect(1000, 0, 1500, 400));
    EXPECT_EQ(monitorFor(monitors, {1400, 500}, everything), CRect(1000, 0, 1500, 400));  // nearest
    // Without any monitors the whole area passed as the third argument is the answer.
    EXPECT_EQ(monitorFor({}, {5, 5}, everything), everything);
    // The rectangle is moved and keeps its size: its right edge is 50 too far, so both sides shift
    // left by 50.
    EXPECT_EQ(keepWithin(CRect(950, 780, 1050, 800), CRect(0, 0, 1000, 800)), CRect(900, 780, 1000, 800));
    EXPECT_EQ(keepWithin(CRect(-20, -5, 30, 10), CRect(0, 0, 1000, 800)), CRect(0, 0, 50, 15));
}

TEST(WallClock, TimersFollowTheWallClockWithinABound)
{
    using namespace std::chrono;
    // The test makes up all its times from this origin, so it neither sleeps nor depends on the
    // machine's speed.
    const auto start = WallClockDriver::Clock::time_point();
    WallClockDriver driver(100, start);
    EXPECT_EQ(driver.elapsed(start + microseconds(33300)), 33u);
    // The fraction is kept: three calls of 33.3 ms make 99 ms, then 100.
    EXPECT_EQ(driver.elapsed(start + microseconds(66600)), 33u);
    EXPECT_EQ(driver.elapsed(start + microseconds(99900)), 33u);
    EXPECT_EQ(driver.elapsed(start + microseconds(100100)), 1u);
    // A host that stalled for five seconds gets one bounded step, not a burst.
    EXPECT_EQ(driver.elapsed(start + seconds(5)), 100u);
    // The stalled time beyond the bound is dropped, not owed: the next call counts from the
    // five-second mark and gives just its own 30 ms.
    EXPECT_EQ(driver.elapsed(start + seconds(5) + milliseconds(30)), 30u);
    // A time before the last one gives 0. An unsigned difference would otherwise turn into a huge
    // step.
    EXPECT_EQ(driver.elapsed(start), 0u);
}

TEST(WallClock, IdleWithoutAWindowLeavesTheExplicitClockAlone)
{
    // The timer clock is shared by the process, so the test compares it with its own earlier value
    // and not with a fixed number.
    const uint64_t before = TimerClock::now();
    PlatformRunLoop::idle();
    EXPECT_EQ(TimerClock::now(), before);
}
