/*
 * Drives KLVPresetManager through its preferences: what one instance leaves in a memory slot, a
 * path or an option is read back by a later one or straight from the store. Some tests let a
 * manager's scope end, because its destructor does the writing, and look afterwards; others plant
 * a value first and check how it is read. The two option globals belong to the process and not to
 * a manager, so their values at the end of a scope are what gets written.
 */
#include "CFPreferences.h"
#include "KLVPreferenceFile.h"
#include "ImageBuilder.h"
#include "KLVGlobalOptions.h"
#include "NSUserDefaults.h"
#include "PresetFixture.h"

#include <cmath>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

namespace {

using SettingsTest = PresetTest;

TEST_F(SettingsTest, AMemorySlotStoredInOneInstanceIsRecalledInAnother)
{
    {
        KLVPresetManager first(nullptr);
        // The store runs from preset 2 and the recall into preset 8, so the slot has to follow the
        // current preset of the recalling instance, not the index it came from.
        first.currentPreset = 2;
        first.storeParameter(kParamDamp, 0.77);  // stored as edited
        first.storeMemoA();
    }
    KLVPresetManager second(nullptr);
    second.currentPreset = 8;
    second.recallMemoA();
    EXPECT_STREQ(second.workingBank[8].name, "High");
    // The parameter goes in as a double but is kept as a float, so the comparison needs 0.77f; the
    // double 0.77 would not be equal.
    EXPECT_EQ(second.workingBank[8].values[kParamDamp], 0.77f);
    EXPECT_EQ(second.editedFlags[8], 0) << "the mark stays as it was";
    EXPECT_STREQ(second.storedBank[8].name, "Init") << "nothing is committed";
    EXPECT_EQ(std::memcmp(&second.compareBuffer, &second.storedBank[8], sizeof(KLVPreset)), 0);
}

TEST_F(SettingsTest, SlotsThatAreEmptyShortOrForeignChangeNothing)
{
    // The arrays differ only in the third value, 2.0 against 0.9, so the bank image below cannot
    // be refused for its values.
    const float bad[8] = {0.5f, 0.25f, 2.0f, 0.25f, 0.5f, 0.5f, 0.0f, 0.0f};
    const float good[8] = {0.5f, 0.25f, 0.9f, 0.25f, 0.5f, 0.5f, 0.0f, 0.0f};
    const std::vector<uint8_t> slots[] = {
        ImageBuilder().header(0x22, 9, 0, 424).data,                        // 41 bytes, records missing
        {'n', 'R', 't', 'K', 0x22, 0, 0},                                    // shorter than a header
        ImageBuilder().header(0x38, 9, 0, 424).preset(0, "Bank", good).data,  // a bank, not a preset
        ImageBuilder().bytes({'x', 'R', 't', 'K', 0x22}).zeros(460).data,    // foreign magic
        ImageBuilder().header(0x22, 9, 0, 424).preset(0, "Bad", bad).data,    // a value outside 0..1
    };
    for (const auto& slot : slots) {
        // An assertion, because a slot that was never written would also change nothing and let
        // the case pass.
        ASSERT_TRUE(CFPreferencesSetAppData("MemoBPreset", slot, KLVPresetManager::kPreferencesDomain));
        KLVPresetManager manager(nullptr);
        // Declared after the manager, so the lock is released before the manager is destroyed. The
        // calls below run with this thread holding it.
        std::lock_guard bank(manager.bankLock());  // as the preset bar reads the fields
        // An edit beforehand makes the working preset differ from its start-up state, so a recall
        // that merely reset it would show too.
        manager.storeParameter(kParamDecay, 0.12);
        const KLVPreset before = manager.workingBank[0];
        manager.recallMemoB();
        EXPECT_EQ(std::memcmp(&before, &manager.workingBank[0], sizeof before), 0) << slot.size();
    }
    // Here the key exists but holds a string where the recall expects data.
    ASSERT_TRUE(CFPreferencesSetAppString("MemoBPreset", "not data", KLVPresetManager::kPreferencesDomain));
    KLVPresetManager manager(nullptr);
    manager.recallMemoB();
    manager.recallMemoA();  // never stored
    EXPECT_STREQ(manager.workingBank[0].name, "Default");
}

TEST_F(SettingsTest, ASlotWrittenInTheOtherByteOrderIsRecalled)
{
    const float values[8] = {0.5f, 0.25f, 0.3f, 0.4f, 0.5f, 0.5f, 0.6f, 0.0f};
    const auto image = ImageBuilder(true).header(0x22, 9, 0, 424).preset(0, "Big", values).data;
    ASSERT_TRUE(CFPreferencesSetAppData("MemoAPreset", image, KLVPresetManager::kPreferencesDomain));
    KLVPresetManager manager(nullptr);
    manager.recallMemoA();
    EXPECT_STREQ(manager.workingBank[0].name, "Big");
    EXPECT_EQ(valuesOf(manager.workingBank[0]), std::vector<float>(values, values + 8));
}

TEST_F(SettingsTest, AnEndingInstanceWritesItsPathsAndOptions)
{
    {
        // Both values differ from what a missing key reads as (1 and 100), so the checks below
        // cannot pass on defaults.
        gOptionHints = 0;
        gOptionZoomPercent = 175;
        KLVPresetManager manager(nullptr);
        const std::string bank = home.path() + "/Banks/Live.klb";
        std::filesystem::create_directories(home.path() + "/Banks");
        // Saving splits the path for the preferences: ".../Banks/Live.klb" becomes the folder
        // ".../Banks/", with its final slash, and the name "Live.klb".
        manager.saveBankFile(bank.c_str());
        std::strcpy(manager.presetFileName, "Solo.klv");
    }
    const char* domain = KLVPresetManager::kPreferencesDomain;
    EXPECT_EQ(CFPreferencesCopyAppString("CurrDir", domain), home.path() + "/Banks/");
    EXPECT_EQ(CFPreferencesCopyAppString("CurrBank", domain), std::string("Live.klb"));
    EXPECT_EQ(CFPreferencesCopyAppString("CurrPreset", domain), std::string("Solo.klv"));
    // Off is stored as -1.0 and not as 0, since a stored 0 reads back as on.
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->doubleForKey("KLV Tessarune: 45"), -1.0);
    EXPECT_EQ(readHintsOption(), 0);
    EXPECT_EQ(readZoomOption(), 175);

    // The way back to the defaults must be written as well: if it were skipped, the earlier -1.0
    // and 175 would still be read.
    gOptionHints = 1;
    gOptionZoomPercent = kDefaultZoomPercent;
    { KLVPresetManager manager(nullptr); }
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->doubleForKey("KLV Tessarune: 45"), 1.0);
    EXPECT_EQ(readHintsOption(), 1);
    EXPECT_EQ(readZoomOption(), 100);
}

TEST_F(SettingsTest, SessionsThatStoreTheSameSlotLeaveTheSameFiles)
{
    const std::string files[] = {macos::preferenceFilePath(KLVPresetManager::kPreferencesDomain),
                                 macos::preferenceFilePath(NSUserDefaults::standardUserDefaults()->domain())};
    std::vector<std::string> first;
    // Each instance stores slot A twice, and writes its paths and options as it ends.
    for (int session = 0; session < 6; ++session) {
        {
            KLVPresetManager manager(nullptr);
            manager.storeMemoA();
            manager.storeMemoA();
        }
        // Read only after the manager has ended, so that the writes of its destructor are
        // included.
        for (std::size_t f = 0; f < std::size(files); ++f) {
            std::ifstream file(files[f], std::ios::binary);
            const std::string bytes(std::istreambuf_iterator<char>(file), {});
            // A file that cannot be opened reads as empty, and empty contents would match in each
            // session.
            ASSERT_FALSE(bytes.empty()) << files[f];
            if (session == 0)
                first.push_back(bytes);
            EXPECT_EQ(bytes.size(), first[f].size()) << files[f] << " after session " << session;
            EXPECT_TRUE(bytes == first[f]) << files[f] << " after session " << session;
        }
    }
}

TEST_F(SettingsTest, StartUpReadsTheOptionsByTheirRules)
{
    struct OptionCase {
        const char* stored;  // the text in the user defaults, or null for a missing key
        int32_t hints;
    };
    // Of these texts only -1.0 and 0.5 give 0. Zero, -0.5, values that are not finite, text that
    // is no number and a missing key all give 1, so the sign alone does not decide.
    const OptionCase hintCases[] = {{nullptr, 1}, {"1.0", 1}, {"-1.0", 0}, {"0.5", 0}, {"7.0", 1}, {"0", 1},
                                    {"-0.5", 1},  {"nan", 1}, {"inf", 1},  {"x", 1}};
    NSUserDefaults* defaults = NSUserDefaults::standardUserDefaults();
    for (const auto& c : hintCases) {
        // A new folder for each case keeps the value of one case from being read in the next.
        ScopedConfigHome fresh;
        if (c.stored)
            macos::writePreference(defaults->domain(), "KLV Tessarune: 45", macos::PreferenceType::Double, c.stored);
        EXPECT_EQ(readHintsOption(), c.hints) << (c.stored ? c.stored : "missing");
    }

    struct ZoomCase {
        const char* stored;
        int32_t percent;
    };
    // The percentage is the stored number times 1000: 0.125 gives 125. Both ends, 0.07 and 0.4,
    // are accepted; 0.069 and 0.401 fall back to 100 and are not clamped to the nearer end.
    const ZoomCase zoomCases[] = {{nullptr, 100}, {"0.125", 125}, {"0.07", 70},  {"0.4", 400}, {"0.069", 100},
                                  {"0.401", 100}, {"1.25", 100},  {"-1.0", 100}, {"nan", 100}, {"inf", 100}};
    for (const auto& c : zoomCases) {
        ScopedConfigHome fresh;
        if (c.stored)
            macos::writePreference(defaults->domain(), "KLV Tessarune: 47", macos::PreferenceType::Double, c.stored);
        EXPECT_EQ(readZoomOption(), c.percent) << (c.stored ? c.stored : "missing");
    }
}

}  // namespace
