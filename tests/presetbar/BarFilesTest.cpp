// Preset and bank files through the bar: the names it proposes and puts the
// extension on, the dialogs it asks for, and what a load, a save and a
// cancel do, in a temporary folder.
#include "BarFixture.h"

#include "KLVParameterTable.h"
#include "KLVPresetBarEditor.h"
#include "KLVSaveFileName.h"
#include "PresetBarControls.h"
#include "ScopedEnvironment.h"

#include <cstring>
#include <filesystem>
#include <string>

namespace {

// The name is edited in place in a 257 byte buffer. Repeated extensions shrink to one, the match
// is by exact case, and a result that does not fit with its closing zero is refused with the
// buffer left as it was.
TEST(SaveFileName, EndsInExactlyOneExtension)
{
    struct NameCase {
        std::string name;
        bool taken;
        std::string result;
    };
    // 252 characters, so that ".klb" brings it to 256 and the closing zero just fills the 257
    // bytes. One character more would need 258, which is the first refused case.
    const std::string longest(256 - 4, 'n');
    const NameCase cases[] = {
        {"b.klb.klb", true, "b.klb"},
        {"b.klb", true, "b.klb"},
        {"", true, ".klb"},
        {".klb", true, ".klb"},
        {"/d/x", true, "/d/x.klb"},
        {"/d/x.KLB", true, "/d/x.KLB.klb"},
        {"bank.klv", true, "bank.klv.klb"},
        {longest, true, longest + ".klb"},
        {longest + ".klb", true, longest + ".klb"},
        {longest + "n", false, longest + "n"},
        {std::string(256, 'n'), false, std::string(256, 'n')},
    };
    for (const NameCase& c : cases) {
        char buffer[257] = {};
        ASSERT_LT(c.name.size(), sizeof buffer);
        std::memcpy(buffer, c.name.c_str(), c.name.size() + 1);
        EXPECT_EQ(giveSingleExtension(buffer, sizeof buffer, ".klb"), c.taken) << c.name;
        EXPECT_EQ(std::string(buffer), c.result) << c.name;
    }
}

class PresetBarFiles : public PresetBarTest {
protected:
    void SetUp() override
    {
        PresetBarTest::SetUp();
        ASSERT_TRUE(openEditor());
    }
    std::string inFolder(const std::string& name) const { return folder.path() + "/" + name; }

    ScopedTemporaryFolder folder{"klv-bar-files"};
};

// Saves an edited bank, resets it and loads it back, so the 0.8 can only come from the file.
TEST_F(PresetBarFiles, ABankSavedAndLoadedBackRestoresThePresets)
{
    manager->currentPreset = 2;
    manager->storeParameter(kParamDecay, 0.8);
    dialogs.answers = {inFolder("My Bank")};
    report(kTagSaveBank, 0.0);
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_TRUE(dialogs.requests[0].save);
    EXPECT_EQ(dialogs.requests[0].title, "Save bank");
    EXPECT_EQ(dialogs.requests[0].defaultSaveName, ".klb");
    EXPECT_TRUE(dialogs.requests[0].extensions.empty());
    ASSERT_TRUE(std::filesystem::exists(inFolder("My Bank.klb")));
    EXPECT_STREQ(manager->bankFileName, "My Bank.klb");
    EXPECT_EQ(std::string(manager->folder), folder.path() + "/");

    report(kTagFactoryReset, 1.0);
    // Proves that the reset took the edit away; without that the check after the load would pass
    // even if nothing was read.
    EXPECT_EQ(current().values[kParamDecay], manager->storedBank[2].values[kParamDecay]);
    takeSent();
    dialogs.answers = {inFolder("My Bank.klb")};
    report(kTagLoadBank, 0.0);
    ASSERT_EQ(dialogs.requests.size(), 2u);
    EXPECT_FALSE(dialogs.requests[1].save);
    EXPECT_EQ(dialogs.requests[1].title, "Load bank");
    EXPECT_EQ(dialogs.requests[1].initialDirectory, folder.path() + "/");
    ASSERT_EQ(dialogs.requests[1].extensions.size(), 1u);
    EXPECT_EQ(dialogs.requests[1].extensions[0].getDescription(), "KLV Bank");
    EXPECT_EQ(dialogs.requests[1].extensions[0].getExtension(), "klb");
    EXPECT_EQ(current().values[kParamDecay], 0.8f);
    EXPECT_EQ(takeSent(), recallOf(current()));

    // The next save proposes the last name, with the folder.
    report(kTagSaveBank, 0.0);
    // No scripted answer is left, so this save is cancelled. It is still the third request and
    // shows what the dialog was given.
    EXPECT_EQ(dialogs.requests[2].defaultSaveName, "My Bank.klb");
    EXPECT_EQ(dialogs.requests[2].initialDirectory, folder.path() + "/");
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(PresetBarFiles, APresetSavedAndLoadedBackRestoresTheCurrentPreset)
{
    manager->renameCurrentPreset("Vault");
    manager->storeParameter(kParamDecay, 0.45);
    dialogs.answers = {inFolder("vault.klv")};
    report(kTagSavePreset, 0.0);
    EXPECT_EQ(dialogs.requests.back().title, "Save preset");
    ASSERT_TRUE(std::filesystem::exists(inFolder("vault.klv")));
    EXPECT_FALSE(std::filesystem::exists(inFolder("vault.klv.klv")));

    // Moves on from the preset that was saved, so the load has to fill the preset current at that
    // time, number 1, rather than the one the file came from.
    report(kTagPresetNudge, 1.0);
    dialogs.answers = {inFolder("vault.klv")};
    report(kTagLoadPreset, 0.0);
    EXPECT_EQ(dialogs.requests.back().title, "Load preset");
    EXPECT_EQ(dialogs.requests.back().extensions[0].getExtension(), "klv");
    EXPECT_EQ(manager->currentPreset, 1);
    EXPECT_STREQ(current().name, "Vault");
    EXPECT_EQ(current().values[kParamDecay], 0.45f);
    EXPECT_STREQ(bar().nameControl->nameText, "Vault");
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(PresetBarFiles, ACancelledDialogChangesNothing)
{
    manager->storeParameter(kParamDecay, 0.8);
    // Called only to fold the waiting 0.8 into the bank. Without it the fold could come between
    // the copy and the comparison and look like a change made by a cancelled dialog.
    current();
    const KLVPresetBank before = manager->workingBank;
    takeSent();
    report(kTagLoadBank, 0.0);
    report(kTagLoadPreset, 0.0);
    report(kTagSaveBank, 0.0);
    report(kTagSavePreset, 0.0);
    EXPECT_EQ(dialogs.requests.size(), 4u);
    EXPECT_EQ(std::memcmp(&before, &manager->workingBank, sizeof before), 0);
    EXPECT_EQ(manager->editedFlags[0], 1);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    // A cancelled load still sends the preset again; a save sends nothing.
    auto once = recallOf(current());
    // Two loads were cancelled, one for each kind, and the two saves add nothing, so the expected
    // messages are one recall followed by the same again.
    auto twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(takeSent(), twice);
    // The proposed names keep their extension.
    EXPECT_STREQ(manager->bankFileName, ".klb");
    EXPECT_STREQ(manager->presetFileName, ".klv");
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(PresetBarFiles, NamesAndPathsThatWouldOverflowAreRefused)
{
    // A last name that cannot take its extension is not proposed.
    std::memset(manager->bankFileName, 'b', 254);
    // With ".klb" this would be 258 characters, too many, so the save stops before it asks for a
    // dialog and leaves the name alone.
    manager->bankFileName[254] = '\0';
    report(kTagSaveBank, 0.0);
    EXPECT_TRUE(dialogs.requests.empty());
    EXPECT_EQ(std::strlen(manager->bankFileName), 254u);

    // Chosen paths that fill the buffer without the extension save nothing
    // and say so; those that hold a line break or are longer than the
    // buffer do not come back from the dialog.
    const std::string full = inFolder(std::string(1023 - folder.path().size() - 1, 'p'));
    // The folder, a slash and the filling add up to 1023 characters, which with the closing zero
    // take all 1024 bytes.
    ASSERT_EQ(full.size(), 1023u);
    // 1020 characters still leave room for three more, but ".klv" is four: the result would be
    // 1024 without its closing zero. The dialog hands this path back, and the extension is what
    // fails.
    const std::string nearlyFull = full.substr(0, 1020);
    dialogs.answers = {full, nearlyFull, inFolder("two\nlines"), std::string(1024, 'q')};
    for (int i = 0; i < 4; ++i)
        report(kTagSavePreset, 0.0);
    EXPECT_EQ(dialogs.requests.size(), 4u);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    EXPECT_STREQ(manager->presetFileName, ".klv");
    // Only the first two paths reach the save and raise an alert. The line break and the 1024
    // characters end like a cancel, without one.
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[0].messageText(), "Could not save preset file:\n\"" + full + "\"");
    EXPECT_EQ(alerts.shown[1].messageText(), "Could not save preset file:\n\"" + nearlyFull + "\"");
    EXPECT_EQ(alerts.shown[1].informativeText(), "The name is too long");
}

TEST_F(PresetBarFiles, WithoutAFrameThereIsNoDialog)
{
    // Closing takes the frame away, so both dialogs must answer false before they ask or write
    // into the buffer; the answer in the script stays unused.
    view->close();
    char path[KLVPresetBarEditor::kDialogPathSize] = "untouched";
    dialogs.answers = {inFolder("x.klb")};
    EXPECT_FALSE(bar().openFileDialog("Load bank", "", "KLV Bank", "klb", path));
    EXPECT_FALSE(bar().saveFileDialog("Save bank", "", "x.klb", "KLV Bank", "klb", path));
    EXPECT_STREQ(path, "untouched");
    EXPECT_TRUE(dialogs.requests.empty());
}

TEST_F(PresetBarFiles, TheOpenDialogWithoutABufferAnswersFalse)
{
    dialogs.answers = {inFolder("x.klb")};
    // An answer is ready, so a call that tried to hand it over would write through the null
    // pointer.
    EXPECT_FALSE(bar().openFileDialog("Load bank", "", "KLV Bank", "klb", nullptr));
}

}  // namespace
