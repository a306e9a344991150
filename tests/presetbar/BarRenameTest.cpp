// Renaming the current preset in the popup text window: the name editor
// takes the name box's place, and whatever way the edit ends, the name box
// comes back; only a committed edit renames.
#include "BarFixture.h"

#include "KLVPresetBarEditor.h"
#include "KLVTextEdit.h"
#include "PresetBarControls.h"
#include "TextFixture.h"

namespace {

class PresetBarRename : public PresetBarTest {
protected:
    void SetUp() override
    {
        PresetBarTest::SetUp();
        ASSERT_TRUE(openEditor());
    }
    // A right click on the name box, as a user asks for a rename.
    ScriptedPopupWindow* rightClickName()
    {
        const size_t before = desktop.windows.size();
        screen().mouseDown(kOnName, VSTGUI::kRButton);
        screen().mouseUp(kOnName, 0);
        return desktop.windows.size() > before ? desktop.window() : nullptr;
    }
    bool showsNameBox() { return tagsIn(bar().barContainer) == kBarWithNameBox; }

    static constexpr VSTGUI::CPoint kOnName{200, 9};
    const std::vector<int32_t> kBarWithNameBox{48, 49, 41, 20, 50, 51, 18};
    ScriptedDesktop desktop;
};

TEST_F(PresetBarRename, ACommittedNameRenamesAndCommitsThePreset)
{
    manager->storeParameter(kParamDecay, 0.9);
    bar().parameterChanged(kParamDecay, 0.9);
    ScriptedPopupWindow* window = rightClickName();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(tagsIn(bar().barContainer), (std::vector<int32_t>{48, 49, 41, 20, 50, 51, 19}));
    // The bare name, without the edited mark.
    EXPECT_EQ(window->request.state.text, "Default");

    window->type("Cathedral of a very long name");
    window->press(VSTGUI::VKEY_RETURN);
    EXPECT_TRUE(showsNameBox());
    EXPECT_STREQ(current().name, "Cathedral of a very lon");
    EXPECT_STREQ(manager->storedBank[0].name, "Cathedral of a very lon");
    EXPECT_EQ(manager->editedFlags[0], 0);
    EXPECT_STREQ(bar().nameControl->nameText, "Cathedral of a very lon");
    EXPECT_FALSE(bar().nameControl->edited);
}

TEST_F(PresetBarRename, AnUnchangedNameNeverTakesTheEditedMark)
{
    manager->storeParameter(kParamDecay, 0.9);
    bar().parameterChanged(kParamDecay, 0.9);
    EXPECT_STREQ(bar().nameControl->nameText, "Default  [EDIT]");
    ScriptedPopupWindow* window = rightClickName();
    ASSERT_NE(window, nullptr);
    window->press(VSTGUI::VKEY_RETURN);
    EXPECT_STREQ(current().name, "Default");
    EXPECT_STREQ(bar().nameControl->nameText, "Default");
}

TEST_F(PresetBarRename, ACancelledEditOnlyBringsTheNameBoxBack)
{
    manager->storeParameter(kParamDecay, 0.9);
    ScriptedPopupWindow* window = rightClickName();
    ASSERT_NE(window, nullptr);
    window->type("Room");
    window->press(VSTGUI::VKEY_ESCAPE);
    EXPECT_TRUE(showsNameBox());
    EXPECT_STREQ(current().name, "Default");
    EXPECT_EQ(current().values[kParamDecay], 0.9f);
    EXPECT_EQ(manager->editedFlags[0], 1);

    // The next rename starts afresh.
    window = rightClickName();
    ASSERT_NE(window, nullptr);
    window->type("Room");
    window->press(VSTGUI::VKEY_RETURN);
    EXPECT_STREQ(current().name, "Room");
}

TEST_F(PresetBarRename, WithoutAPopupTheEditEndsAtOnce)
{
    desktop.refuse = true;
    EXPECT_EQ(rightClickName(), nullptr);
    EXPECT_TRUE(showsNameBox());
    EXPECT_FALSE(bar().nameEditing);
    EXPECT_STREQ(current().name, "Default");
}

TEST_F(PresetBarRename, AnEndReportWithoutARenameDoesNothing)
{
    std::snprintf(bar().nameEditor->text, sizeof bar().nameEditor->text, "Stray");
    bar().nameEditor->editCancelled = false;
    report(kTagNameEditor, 0.0);
    EXPECT_EQ(tagsIn(bar().barContainer), (std::vector<int32_t>{48, 49, 41, 18, 20, 50, 51}));
    EXPECT_STREQ(current().name, "Default");
    EXPECT_EQ(manager->storedBank[0].values[kParamDecay], 0.25f);
}

TEST_F(PresetBarRename, ADoubleClickOpensTheMenuAndThenRenames)
{
    // The first press of a double click is a plain click: the modal preset
    // menu, dismissed here; the second asks for the rename.
    screen().mouseDown(kOnName, VSTGUI::kLButton);
    screen().mouseUp(kOnName, 0);
    screen().mouseDown(kOnName, VSTGUI::kLButton | VSTGUI::kDoubleClick);
    screen().mouseUp(kOnName, 0);
    EXPECT_EQ(menus.requests.size(), 1u);
    ASSERT_NE(desktop.window(), nullptr);
    desktop.window()->type("Plate");
    desktop.window()->press(VSTGUI::VKEY_RETURN);
    EXPECT_STREQ(current().name, "Plate");
    EXPECT_TRUE(showsNameBox());
}

}  // namespace
