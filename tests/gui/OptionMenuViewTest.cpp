/*
 * Fills an option menu through its KLVOptionMenu and watches it through the engine view behind it,
 * while a scripted runner takes the place of the platform's menu. A popup hands the runner a
 * request, the runner keeps it and returns an answer, and an accepted answer becomes the current
 * entry and reaches the editor as begin, change and end notes. Tests therefore set the answer and
 * any listener before they call popup, which returns only after the listener has run.
 */
#include "CKLVOptionMenuWrapper.h"
#include "KLVOptionMenu.h"
#include "PlatformOptionMenu.h"
#include "TextFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using Veltrane::CKLVOptionMenuWrapper;

namespace {

// 34 is the tag that SetUp gives the menu; one choice sends these three notes, in this order.
const std::vector<std::string> kOneChoice{"begin 34", "change 34", "end 34"};

// The user's answer to the next menus, and what each menu showed.
class ScriptedMenus {
public:
    ScriptedMenus()
    {
        // The runner holds a pointer to this object, so the destructor takes it out again; a later
        // popup would otherwise call into a destroyed object.
        VSTGUI::setPlatformMenuRunner([this](const VSTGUI::PlatformMenuRequest& request) {
            requests.push_back(request);
            if (whileOpen)
                whileOpen();
            return answer;
        });
    }
    ~ScriptedMenus() { VSTGUI::setPlatformMenuRunner(nullptr); }

    int32_t answer = VSTGUI::kPlatformMenuDismissed;
    std::function<void()> whileOpen;
    std::vector<VSTGUI::PlatformMenuRequest> requests;
};

class OptionMenuView : public ::testing::Test {
protected:
    void SetUp() override
    {
        editor.open();
        bar = editor.addPanel({0, 0, 435, 19});
        menu = new KLVOptionMenu({154, 2, 300, 16}, 34);
        bar->addView(menu);
        // The same menu from the engine's side: tests change it through menu and check entries,
        // value and dirty flag through twin.
        twin = dynamic_cast<CKLVOptionMenuWrapper*>(menu->engineView);
        ASSERT_NE(twin, nullptr);
    }
    void TearDown() override { editor.close(); }

    // The preset menu: 17 entries at indices 0 to 16, flags -1.
    void fillPresets()
    {
        for (int i = 0; i < 17; ++i) {
            char title[32];
            // Single digits get a leading zero, so the titles run from "00:\tInit" to "16:\tInit".
            std::snprintf(title, sizeof title, i <= 9 ? "0%d:\tInit" : "%d:\tInit", i);
            menu->addEntry(title, i, -1);
        }
    }
    // The GUI-size menu.
    void fillSizes()
    {
        // Gives ten entries: a disabled title at 0, a separator at 1 and the sizes from 2 to 9, so
        // 85% is entry 3 and 100% is entry 4.
        menu->addEntry("GUI size", 0, 1);
        menu->addEntry("___________", 1, 2);
        int index = 2;
        for (const char* size : {"70%", "85%", "100%", "115%", "130%", "150%", "200%", "250%"})
            menu->addEntry(size, index++, -1);
    }
    std::string titles() const
    {
        std::string all;
        for (int32_t i = 0; i < twin->getNbEntries(); ++i)
            all += std::string(i ? "|" : "") + twin->getEntry(i)->getTitle();
        return all;
    }

    ZoomingEditor editor;
    ScriptedMenus script;
    Veltrane::CKLVViewContainerWrapper* bar = nullptr;
    KLVOptionMenu* menu = nullptr;
    CKLVOptionMenuWrapper* twin = nullptr;
};

TEST_F(OptionMenuView, FlagsMakeDisabledEntriesAndSeparators)
{
    struct FlagCase {
        const char* title;
        int flags;
        bool disabled;
        bool separator;
    };
    // The flags do not act as single bits: 1 disables and 2 separates, but 5 leaves the entry
    // enabled although it contains the bit of 1. A title of "-" makes a separator without a flag,
    // and a null title becomes an empty one.
    const FlagCase cases[] = {
        {"GUI size", 1, true, false}, {"___________", 2, false, true}, {"70%", -1, false, false},
        {"85%", 0, false, false},     {"100%", 5, false, false},       {"-", 0, false, true},
        {nullptr, 0, false, false},
    };
    for (const FlagCase& c : cases)
        menu->addEntry(c.title, -1, c.flags);
    ASSERT_EQ(twin->getNbEntries(), 7);
    for (int32_t i = 0; i < 7; ++i) {
        const VSTGUI::CMenuItem* item = twin->getEntry(i);
        EXPECT_EQ(!item->isEnabled(), cases[i].disabled) << i;
        EXPECT_EQ(item->isSeparator(), cases[i].separator) << i;
    }
    EXPECT_STREQ(twin->getEntry(6)->getTitle(), "");
}

TEST_F(OptionMenuView, ANegativeIndexAppendsWhateverWasInsertedBefore)
{
    menu->addEntry("a", -1, -1);
    menu->addEntry("b", -1, -1);
    menu->addEntry("c", -1, -1);
    // Moves a, b and c to 1, 2 and 3, so the next -1 has to find the new end at 4.
    menu->addEntry("top", 0, -1);
    menu->addEntry("last", -1, -1);
    EXPECT_EQ(titles(), "top|a|b|c|last");
    menu->addEntry("beyond", 40, -1);
    EXPECT_EQ(titles(), "top|a|b|c|last|beyond");
}

TEST_F(OptionMenuView, EntriesAreRetitledOnlyWhereTheyExist)
{
    fillPresets();
    menu->setEntryTitle("04:\tCathedral  [EDIT]", 4);
    // 17 is one past the last entry and -1 does not mean the end here, so both calls are ignored;
    // a null title empties the entry.
    menu->setEntryTitle("lost", 17);
    menu->setEntryTitle("lost", -1);
    menu->setEntryTitle(nullptr, 0);
    EXPECT_STREQ(twin->getEntry(4)->getTitle(), "04:\tCathedral  [EDIT]");
    EXPECT_STREQ(twin->getEntry(0)->getTitle(), "");
    EXPECT_EQ(twin->getNbEntries(), 17);
}

TEST_F(OptionMenuView, ASeparatorCanBeCurrentButAsksForNoRedraw)
{
    fillSizes();
    menu->setCurrent(4);
    EXPECT_EQ(menu->getCurrent(), 4);
    // Calls CView's own version past any override, so that a later dirty flag can only come from
    // setCurrent.
    twin->VSTGUI::CView::setDirty(false);
    menu->setCurrent(1);
    EXPECT_EQ(menu->getCurrent(), 1);
    EXPECT_EQ(twin->getValue(), 1.0f);
    EXPECT_FALSE(twin->isDirty());
    menu->setCurrent(3);
    EXPECT_TRUE(twin->isDirty());
}

TEST_F(OptionMenuView, TheCurrentEntryIsAWholeIndexWithinTheEntries)
{
    fillPresets();
    struct CurrentCase {
        const char* what;
        std::function<void()> act;
        int current;
    };
    // The cases run in order on one menu: the two refused indices expect the 5 that the first case
    // set. Fractions are cut, not rounded, so 16.6 gives 16, and 17.0 is held at the last entry.
    const CurrentCase cases[] = {
        {"set", [&] { menu->setCurrent(5); }, 5},
        {"set past the entries", [&] { menu->setCurrent(20); }, 5},
        {"set below the entries", [&] { menu->setCurrent(-1); }, 5},
        {"a value with a fraction", [&] { menu->engineView->setValue(2.7); }, 2},
        {"a value near the last entry", [&] { menu->engineView->setValue(16.6); }, 16},
        {"a value past the entries", [&] { menu->engineView->setValue(17.0); }, 16},
    };
    for (const CurrentCase& c : cases) {
        c.act();
        EXPECT_EQ(menu->getCurrent(), c.current) << c.what;
    }
    EXPECT_EQ(twin->getValue(), 16.0f);
}

TEST_F(OptionMenuView, AChoiceReachesTheEditorBeforePopupReturns)
{
    fillPresets();
    menu->setCurrent(2);
    int currentWhileHeard = -1;
    editor.onChange = [&](VSTGUI::CControl*) { currentWhileHeard = menu->getCurrent(); };
    script.answer = 5;
    twin->popup();
    EXPECT_EQ(editor.notes, kOneChoice);
    EXPECT_EQ(currentWhileHeard, 5);
    EXPECT_EQ(menu->getCurrent(), 5);
    ASSERT_EQ(editor.changes.size(), 1u);
    EXPECT_EQ(editor.changes[0], std::make_pair(34, 5.0));

    // The request was kept before the answer was applied, so it still marks entry 2.
    ASSERT_EQ(script.requests.size(), 1u);
    const VSTGUI::PlatformMenuRequest& shown = script.requests[0];
    EXPECT_EQ(shown.items.size(), 17u);
    EXPECT_TRUE(shown.items[2].checked);  // the current entry
    EXPECT_FALSE(shown.items[5].checked);
    EXPECT_EQ(shown.itemsPerColumn, 32);
    EXPECT_TRUE(shown.popupStyle);
    EXPECT_EQ(shown.place, VSTGUI::CRect(154, 2, 300, 16));
}

TEST_F(OptionMenuView, ADismissalChangesNothing)
{
    fillSizes();
    // Starts away from 0 and 1, so that a wrongly accepted answer would show.
    menu->setCurrent(4);
    script.answer = VSTGUI::kPlatformMenuDismissed;
    twin->popup();
    script.answer = 1;  // the separator cannot be chosen
    twin->popup();
    script.answer = 0;  // nor can the disabled title
    twin->popup();
    EXPECT_TRUE(editor.notes.empty());
    EXPECT_EQ(menu->getCurrent(), 4);
    EXPECT_EQ(script.requests.size(), 3u);
}

TEST_F(OptionMenuView, TheMenuSurvivesItsRemovalByTheListener)
{
    // As the preset bar does: the menu is in the bar only for the popup, and
    // the choice takes it out again.
    fillPresets();
    script.answer = 7;
    editor.onChange = [&](VSTGUI::CControl*) { bar->removeView(menu); };
    static_cast<KLVEngineOptionMenu*>(menu->engineView)->popup();
    EXPECT_EQ(menu->getCurrent(), 7);
    EXPECT_FALSE(menu->engineView->isAttached());
    EXPECT_TRUE(bar->addView(menu));
    EXPECT_TRUE(menu->engineView->isAttached());

    // A listener that lets the view go entirely: the menu lives until popup
    // has returned (the sanitizers watch), then goes with its control.
    script.answer = 3;
    // After this popup menu and twin no longer exist, so only the container is looked at.
    editor.onChange = [&](VSTGUI::CControl* control) { bar->getContainer()->removeView(control, true); };
    twin->popup();
    EXPECT_EQ(bar->getContainer()->getNbViews(), 0u);
}

TEST_F(OptionMenuView, AMenuOutsideTheFrameDoesNotPopUp)
{
    fillPresets();
    bar->removeView(menu);
    // Would become the current entry if the runner were asked.
    script.answer = 3;
    static_cast<KLVEngineOptionMenu*>(menu->engineView)->popup();
    EXPECT_TRUE(script.requests.empty());
    EXPECT_EQ(menu->getCurrent(), 0);
}

TEST_F(OptionMenuView, EngineOperationsThatDoNothingOnAMenu)
{
    fillPresets();
    menu->engineView->setBackColor({255, 0, 0, 255});
    menu->engineView->setTooltip(nullptr);
    menu->engineView->setTooltip("Choose a preset");
    uint32_t size = 0;
    ASSERT_TRUE(twin->getAttributeSize(VSTGUI::kCViewTooltipAttribute, size));
    // The 15 characters of the text and its closing zero.
    EXPECT_EQ(size, 16u);
    EXPECT_EQ(menu->engineView->createOffscreenContext(50, 50), nullptr);
    // The view itself shows nothing of its entries.
    menu->setCurrent(3);
    editor.redraw();
    // A point inside the menu's rectangle, left fully transparent by menu and bar.
    EXPECT_EQ(editor.screen().getPixel(200, 9).alpha, 0);
    static_cast<KLVEngineOptionMenu*>(menu->engineView)->endPopup();
}

}  // namespace
