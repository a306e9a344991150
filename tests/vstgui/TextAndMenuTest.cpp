/*
 * Drives option menus and text displays with no real screen: a headless frame holds the menu, and
 * a runner installed by the test stands where the pop-up would be. popup() hands that runner a
 * request and gets an entry index back; the listener's notes then show what the choice set off,
 * and in which order. The fixture's menu has a separator at index 1 and a disabled entry at index
 * 3, and many expected values rest on that layout. The plain tests build their items, menus,
 * labels and displays without a frame.
 */
#include "HeadlessPlatformFrame.h"
#include "PlatformOptionMenu.h"
#include "vstgui.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace VSTGUI;

namespace {

// A listener that writes down what reaches it, and what the menu held when
// it heard of a change.
class NotingListener : public IControlListener {
public:
    void valueChanged(CControl* control) override
    {
        // The tag goes into the note, so a change of the fixture's menu, made with tag 34, reads
        // "change 34".
        notes.push_back("change " + std::to_string(control->getTag()));
        // Reads the index during the call, so a menu that told its listener before it moved to the
        // new entry would be caught here.
        if (auto* menu = dynamic_cast<COptionMenu*>(control))
            indexAtChange = menu->getCurrentIndex();
        // Runs last because the hook may release the control; nothing here touches it afterwards.
        if (onChange)
            onChange(control);
    }
    void controlBeginEdit(CControl*) override { notes.push_back("begin"); }
    void controlEndEdit(CControl*) override { notes.push_back("end"); }

    std::vector<std::string> notes;
    // Starts at -2, which is neither an entry index nor the -1 that stands for a dismissal, so it
    // shows that no menu has reported yet.
    int32_t indexAtChange = -2;
    std::function<void(CControl*)> onChange;
};

// A scripted pop-up menu: answers what the test says and keeps the request.
class ScriptedMenu {
public:
    explicit ScriptedMenu(int32_t answer) : answer(answer)
    {
        // The runner captures this object, which must therefore stay where it is until its
        // destructor has run. this->answer reads the member, not the parameter of the same name,
        // which is gone after construction.
        setPlatformMenuRunner([this](const PlatformMenuRequest& request) {
            requests.push_back(request);
            return this->answer;
        });
    }
    // Without this, a later popup() would call into a destroyed object, and the test that expects
    // no runner would find one.
    ~ScriptedMenu() { setPlatformMenuRunner(nullptr); }

    int32_t answer;
    std::vector<PlatformMenuRequest> requests;
};

// Opens a headless frame with one menu for each test. The menu points at the listener, so the
// frame is closed in TearDown(), before the fixture's members are destroyed.
class OptionMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new CFrame(CRect(0, 0, 200, 200), nullptr);
        frame->open(nullptr, PlatformType::kHeadless);
        menu = new COptionMenu(CRect(20, 30, 120, 50), &listener, 34, nullptr, nullptr,
                               kPopupStyle | kCheckStyle | kNoTextStyle | kNoDrawStyle);
        for (const char* title : {"Small", "-", "Medium", "Large"})
            menu->addEntry(title);
        // "Large" stays in the list but can't be picked from the pop-up.
        menu->getEntry(3)->setEnabled(false);
        // The frame takes over the menu's reference, so a test releases the menu itself only after
        // taking it out with removeView(menu, false).
        frame->addView(menu);
    }
    void TearDown() override { frame->close(); }

    CFrame* frame = nullptr;
    COptionMenu* menu = nullptr;
    NotingListener listener;
};

TEST(MenuItems, TitlesFlagsAndSeparators)
{
    CMenuItem plain("Hall");
    EXPECT_STREQ(plain.getTitle(), "Hall");
    EXPECT_TRUE(plain.isEnabled());
    EXPECT_FALSE(plain.isSeparator());
    plain.setChecked(true);
    EXPECT_EQ(plain.getFlags(), CMenuItem::kChecked);
    plain.setEnabled(false);
    // The second setter has to add its bit and leave the first one standing.
    EXPECT_EQ(plain.getFlags(), CMenuItem::kChecked | CMenuItem::kDisabled);

    // A title of a single dash makes a separator without the flag, while a null title becomes
    // empty text and stays an ordinary item.
    EXPECT_TRUE(CMenuItem("-").isSeparator());
    EXPECT_TRUE(CMenuItem("anything", CMenuItem::kSeparator).isSeparator());
    CMenuItem untitled(nullptr);
    EXPECT_STREQ(untitled.getTitle(), "");
    EXPECT_FALSE(untitled.isSeparator());
}

TEST(MenuEntries, InsertWithinTheEntriesAppendOtherwise)
{
    COptionMenu menu(CRect(0, 0, 10, 10), nullptr, 1);
    // The list grows as a, ba, bac, bacd, bacde, and "f" at index 1 then gives bfacde.
    menu.addEntry("a");
    menu.addEntry("b", 0);   // inserted at the top
    menu.addEntry("c", 2);   // index == entries: at the end
    menu.addEntry("d", 9);   // past the end: appended
    menu.addEntry("e", -4);  // negative: appended
    menu.addEntry("f", 1);
    std::string order;
    for (int32_t i = 0; i < menu.getNbEntries(); ++i)
        order += menu.getEntry(i)->getTitle();
    EXPECT_EQ(order, "bfacde");
    EXPECT_EQ(menu.getEntry(6), nullptr);
    EXPECT_EQ(menu.getEntry(-1), nullptr);
    EXPECT_TRUE(menu.removeEntry(0));
    EXPECT_STREQ(menu.getEntry(0)->getTitle(), "f");
    // Five entries are left, and the maximum follows as the last index, 4.
    EXPECT_EQ(menu.getMax(), 4.0f);
}

TEST_F(OptionMenu, SetCurrentRefusesSeparatorsAndCountsThemOnlyWhenAsked)
{
    struct CurrentCase {
        int32_t index;
        bool countSeparator;
        bool accepted;
        int32_t current;  // afterwards, separators counted
    };
    // The cases run in order, and a refused one must leave the entry of the case before it.
    // Without the separator, positions 0, 1 and 2 stand for entries 0, 2 and 3, so position 3
    // names nothing. Entry 3 is accepted although it is disabled.
    const CurrentCase cases[] = {
        {2, true, true, 2}, {1, true, false, 2}, {4, true, false, 2}, {-1, true, false, 2},
        {1, false, true, 2},  // the second entry that is no separator: "Medium"
        {2, false, true, 3}, {0, false, true, 0}, {3, false, false, 0},
    };
    for (const CurrentCase& c : cases) {
        EXPECT_EQ(menu->setCurrent(c.index, c.countSeparator), c.accepted) << c.index;
        EXPECT_EQ(menu->getCurrentIndex(), c.current) << c.index;
        EXPECT_EQ(menu->getValue(), float(c.current)) << c.index;
    }
    menu->setCurrent(3);
    // Entry 3 has one separator before it, so its position without separators is 2.
    EXPECT_EQ(menu->getCurrentIndex(false), 2);
}

TEST_F(OptionMenu, AValueIsTakenOnlyWhenItsWholePartNamesAnEntry)
{
    struct ValueCase {
        float value;
        int32_t current;
        float stored;
    };
    // The separator is an entry like any other for the value.
    const ValueCase cases[] = {{2.7f, 2, 2.7f}, {1.0f, 1, 1.0f}, {3.9f, 3, 3.0f}, {4.0f, 3, 3.0f},
                               {-0.5f, 0, 0.0f}, {-1.0f, 0, 0.0f}, {NAN, 0, 0.0f}};
    // The entry comes from the whole part, but the fraction is kept within the range: 2.7 selects
    // entry 2 and stays 2.7. With the maximum at 3, both 3.9 and 4.0 are stored as 3.0.
    for (const ValueCase& c : cases) {
        menu->setValue(c.value);
        EXPECT_EQ(menu->getCurrentIndex(), c.current) << c.value;
        EXPECT_EQ(menu->getValue(), c.stored) << c.value;
    }
}

TEST_F(OptionMenu, AChoiceReachesTheListenerBeforePopupReturns)
{
    ScriptedMenu script(2);
    // Starts on another entry, so that the pick is a real change and the check mark falls on
    // "Small". The exact list of notes below also shows that setCurrent() doesn't call the
    // listener.
    menu->setCurrent(0);
    menu->setNbItemsPerColumn(32);
    EXPECT_TRUE(menu->popup());
    EXPECT_EQ(listener.notes, (std::vector<std::string>{"begin", "change 34", "end"}));
    EXPECT_EQ(listener.indexAtChange, 2);
    EXPECT_EQ(menu->getCurrentIndex(), 2);
    EXPECT_EQ(menu->getValue(), 2.0f);
    EXPECT_EQ(menu->getLastResult(), 2);

    ASSERT_EQ(script.requests.size(), 1u);
    const PlatformMenuRequest& request = script.requests[0];
    ASSERT_EQ(request.items.size(), 4u);
    EXPECT_EQ(request.items[0].title, "Small");
    EXPECT_TRUE(request.items[0].checked);  // the check style marks the current entry
    EXPECT_TRUE(request.items[1].separator);
    EXPECT_FALSE(request.items[2].checked);
    EXPECT_TRUE(request.items[3].disabled);
    EXPECT_EQ(request.itemsPerColumn, 32);
    EXPECT_TRUE(request.popupStyle);
    // The request describes the menu before the choice, hence 0 and not 2.
    EXPECT_EQ(request.currentIndex, 0);
    EXPECT_EQ(request.platformFrame, frame->getPlatformFrame());
    EXPECT_EQ(request.place, CRect(20, 30, 120, 50));
}

TEST_F(OptionMenu, WhatCannotBeChosenCountsAsADismissal)
{
    menu->setCurrent(2);
    // Dismissed, a separator, a disabled entry, no entry at all.
    for (int32_t answer : {kPlatformMenuDismissed, 1, 3, 4, -7}) {
        // Each pass installs its own runner and clears it again at the end of the loop body.
        ScriptedMenu script(answer);
        EXPECT_FALSE(menu->popup()) << answer;
        EXPECT_EQ(menu->getCurrentIndex(), 2) << answer;
        EXPECT_EQ(menu->getValue(), 2.0f) << answer;
        // The last result is -1 whatever number the runner gave, be it 3 or -7.
        EXPECT_EQ(menu->getLastResult(), -1) << answer;
    }
    // Not even "begin" was noted: an edit opens only once the choice has proved valid.
    EXPECT_TRUE(listener.notes.empty());
}

TEST_F(OptionMenu, WithoutARunnerEveryMenuIsDismissed)
{
    EXPECT_FALSE(menu->popup());
    EXPECT_TRUE(listener.notes.empty());
}

TEST_F(OptionMenu, ADetachedMenuDoesNotPopUp)
{
    ScriptedMenu script(0);
    // Passing false leaves the menu's reference with the test, which has to drop it below because
    // the frame no longer will.
    frame->removeView(menu, false);
    EXPECT_FALSE(menu->popup());
    EXPECT_TRUE(script.requests.empty());
    menu->forget();
}

TEST_F(OptionMenu, TheZoomAndThePlatformPositionPlaceTheMenu)
{
    ScriptedMenu script(kPlatformMenuDismissed);
    frame->setTransform(CGraphicsTransform::scale(1.5, 1.5));
    static_cast<HeadlessPlatformFrame*>(frame->getPlatformFrame())->setGlobalPosition({300, 400});
    menu->popup();
    ASSERT_EQ(script.requests.size(), 1u);
    // Each edge is multiplied by 1.5: 20, 30, 120, 50 become 30, 45, 180, 75. The global place
    // adds the frame's position, 300 across and 400 down.
    EXPECT_EQ(script.requests[0].place, CRect(30, 45, 180, 75));
    EXPECT_EQ(script.requests[0].globalPlace, CRect(330, 445, 480, 475));
}

TEST_F(OptionMenu, TheMenuOutlivesAListenerThatReleasesIt)
{
    ScriptedMenu script(0);
    bool stillThere = false;
    listener.onChange = [&](CControl* control) {
        frame->removeView(control, true);  // the container's reference goes
        // One reference is left after the frame has let go: the one that popup() holds while it
        // calls out.
        stillThere = control->getNbReference() == 1;
    };
    EXPECT_TRUE(menu->popup());  // the sanitizers see that nothing is touched after the release
    // The menu is gone by now, so the checks from here on use the local flag and the frame, not
    // the menu pointer.
    EXPECT_TRUE(stillThere);
    EXPECT_EQ(frame->getNbViews(), 0u);
}

TEST_F(OptionMenu, AClickPopsTheMenuUp)
{
    ScriptedMenu script(0);
    auto* screen = static_cast<HeadlessPlatformFrame*>(frame->getPlatformFrame());
    screen->mouseDown({50, 40}, kLButton);
    EXPECT_EQ(script.requests.size(), 1u);
    EXPECT_EQ(menu->getCurrentIndex(), 0);
}

// --- text displays ---

TEST(TextDisplays, AFontGivenTwiceIsKeptAndCountedOnce)
{
    auto* font = new CFontDesc("Arial", 20);
    {
        CTextLabel label(CRect(0, 0, 10, 10), "x");
        label.setFont(font);
        // One reference is the test's and one is the label's.
        EXPECT_EQ(font->getNbReference(), 2);
        label.setFont(font);  // its own font
        EXPECT_EQ(font->getNbReference(), 2);
        EXPECT_STREQ(label.getFont()->getName(), "Arial");
        label.setFont(nullptr);
        // A null font is refused and the old one stays.
        EXPECT_EQ(label.getFont(), font);
    }
    EXPECT_EQ(font->getNbReference(), 1);
    font->forget();
}

TEST(TextDisplays, ALabelTakesItsOwnTextAndNullIsEmpty)
{
    CTextLabel label(CRect(0, 0, 10, 10), "Cathedral");
    // Clears the flag first, so that the checks below show what setText() does and not what
    // construction left.
    label.setDirty(false);
    label.setText(label.getText());
    EXPECT_STREQ(label.getText(), "Cathedral");
    EXPECT_FALSE(label.isDirty());  // no change, no redraw
    // The pointer leads into the label's own text, which must stay readable until the new text has
    // been copied out of it.
    label.setText(label.getText() + 4);  // a part of itself
    EXPECT_STREQ(label.getText(), "edral");
    EXPECT_TRUE(label.isDirty());
    label.setText(nullptr);
    EXPECT_STREQ(label.getText(), "");
    EXPECT_STREQ(label.getTruncatedText(), "");
}

TEST(TextDisplays, ValuesBecomeTextsWithinTheirBuffer)
{
    CParamDisplay display(CRect(0, 0, 10, 10));
    char text[256];
    struct PrecisionCase {
        uint8_t precision;
        float value;
        const char* text;
    };
    // The precision is the number of digits after the point. 0.5 with none is an exact tie, which
    // goes to the even digit, 0.
    const PrecisionCase cases[] = {{2, 0.5f, "0.50"}, {0, 0.5f, "0"}, {4, 0.125f, "0.1250"}};
    for (const PrecisionCase& c : cases) {
        display.setPrecision(c.precision);
        display.valueToText(c.value, text);
        EXPECT_STREQ(text, c.text);
    }
    display.setPrecision(255);
    display.valueToText(1e30f, text);  // far more than fits: cut, terminated
    // The full text would take 31 digits, a point and 255 decimals, 287 characters; the buffer
    // holds 255 and the terminator.
    EXPECT_EQ(std::string(text).size(), 255u);

    display.setValueToStringFunction([](float value, char out[256], CParamDisplay*) {
        if (value > 0.5f)
            return false;
        std::snprintf(out, 256, "low");
        return true;
    });
    display.valueToText(0.2f, text);
    EXPECT_STREQ(text, "low");
    display.setPrecision(1);
    display.valueToText(0.75f, text);  // the function declines: the precision's text
    EXPECT_STREQ(text, "0.8");
}

TEST(TextDisplays, SettingsRedrawOnlyWhenTheyChange)
{
    CParamDisplay display(CRect(0, 0, 10, 10));
    display.setDirty(false);
    display.setBackColor(display.getBackColor());
    display.setFontColor(display.getFontColor());
    // Counts as no change because a new display is already centred.
    display.setHoriAlign(kCenterText);
    EXPECT_FALSE(display.isDirty());
    display.setHoriAlign(kRightText);
    EXPECT_TRUE(display.isDirty());
}

}  // namespace
