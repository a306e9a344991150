/*
 * Stores settings through the CFPreferences functions and NSUserDefaults and checks what comes
 * back from the key file they share for a domain. Some tests write through one interface and read
 * through the other, or go below both with macos::readPreference() and macos::writePreference(),
 * to place text the upper calls would not produce. The file's path follows XDG_CONFIG_HOME and
 * HOME, so the scoped folder or variables are set up before a path is asked for or a value stored.
 * The later tests cover places where nothing can be kept: no folder, a malformed file, a FIFO or
 * folder, a refused domain name.
 */
#include "CFPreferences.h"
#include "KLVPreferenceFile.h"
#include "NotAFile.h"
#include "NSUserDefaults.h"
#include "ScopedConfigHome.h"
#include "ScopedEnvironment.h"
#include "ScopedWatchdog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

namespace {

const std::string kDomain = "com.example.klv-tests";

TEST(UserDefaults, DoublesRoundTripAndMissingKeysReadAsNothing)
{
    ScopedConfigHome home;
    NSUserDefaults* defaults = NSUserDefaults::standardUserDefaults();
    EXPECT_FALSE(defaults->doubleForKey("KLV Tessarune: 45").has_value());
    // Compared exactly: 0.1 has no finite binary form, so its text needs enough digits to give the
    // same double again, and the last two values need an exponent. 0.0 must come back as a stored
    // zero, not as nothing.
    for (double value : {1.0, -1.0, 0.0, 1.25, 0.1, -1e-300, 1e300}) {
        ASSERT_TRUE(defaults->setDouble(value, "KLV Tessarune: 45"));
        EXPECT_TRUE(defaults->synchronize());
        EXPECT_EQ(defaults->doubleForKey("KLV Tessarune: 45"), value);
    }
    EXPECT_FALSE(defaults->doubleForKey("KLV Tessarune: 47").has_value());
}

TEST(UserDefaults, AValueOfAnotherTypeOrUnreadableTextIsMissing)
{
    ScopedConfigHome home;
    NSUserDefaults* defaults = NSUserDefaults::standardUserDefaults();
    // The text would parse as a number, but it is stored as a string, and the type decides.
    ASSERT_TRUE(CFPreferencesSetAppString("KLV Tessarune: 47", "1.5", defaults->domain()));
    EXPECT_FALSE(defaults->doubleForKey("KLV Tessarune: 47").has_value());

    // The whole text has to be a number: "1.0x" is not cut down to 1.0. Below, "1e999" lies beyond
    // the largest double, about 1.8e308, and must read as missing rather than as infinity.
    ASSERT_TRUE(macos::writePreference(defaults->domain(), "KLV Tessarune: 45", macos::PreferenceType::Double, "1.0x"));
    EXPECT_FALSE(defaults->doubleForKey("KLV Tessarune: 45").has_value());
    ASSERT_TRUE(macos::writePreference(defaults->domain(), "KLV Tessarune: 45", macos::PreferenceType::Double, "1e999"));
    EXPECT_FALSE(defaults->doubleForKey("KLV Tessarune: 45").has_value());

    // Storing under one type replaces the value of another.
    ASSERT_TRUE(defaults->setDouble(2.0, "KLV Tessarune: 47"));
    EXPECT_FALSE(CFPreferencesCopyAppString("KLV Tessarune: 47", defaults->domain()).has_value());
    EXPECT_EQ(defaults->doubleForKey("KLV Tessarune: 47"), 2.0);
}

TEST(Preferences, DataAndStringsComeBackByteForByte)
{
    ScopedConfigHome home;
    CFData everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte.push_back(static_cast<uint8_t>(b));
    ASSERT_TRUE(CFPreferencesSetAppData("MemoAPreset", everyByte, kDomain));
    EXPECT_TRUE(CFPreferencesAppSynchronize(kDomain));
    EXPECT_EQ(CFPreferencesCopyAppData("MemoAPreset", kDomain), everyByte);
    EXPECT_FALSE(CFPreferencesCopyAppData("MemoBPreset", kDomain).has_value());
    EXPECT_FALSE(CFPreferencesCopyAppString("MemoAPreset", kDomain).has_value()) << "data is not a string";

    // Characters that have a meaning in a key file, or that its reader might trim, then a valid
    // two-byte UTF-8 letter and 0xFF, which is never valid in UTF-8.
    const std::string awkward = " leading space, = and [brackets]\n\xC3\xA9\xFF";
    ASSERT_TRUE(CFPreferencesSetAppString("CurrDir", awkward, kDomain));
    EXPECT_EQ(CFPreferencesCopyAppString("CurrDir", kDomain), awkward);
    EXPECT_EQ(CFPreferencesCopyAppData("MemoAPreset", kDomain), everyByte) << "other keys stay";
}

TEST(Preferences, WritesLeaveOnlyTheFinishedFile)
{
    ScopedConfigHome home;
    ASSERT_TRUE(CFPreferencesSetAppString("CurrBank", "bank.klb", kDomain));
    const auto folder = std::filesystem::path(home.path()) / "KLV" / "preferences";
    // A temporary file left beside the real one would fail the name check and raise the count; a
    // write that left no file at all would leave it at 0.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().filename(), kDomain + ".ini");
        ++files;
    }
    EXPECT_EQ(files, 1);
}

struct ConfigurationFolderCase {
    std::optional<std::string> configHome;  // XDG_CONFIG_HOME; nothing: unset
    std::optional<std::string> home;        // HOME
    std::string file;                       // empty: no preferences at all
};

// An absolute XDG_CONFIG_HOME wins, with or without HOME. A relative one is passed over for HOME's
// .config, so "relative/config" with "/home/user" gives a path under /home/user/.config. If HOME
// is missing or relative too, the path is empty.
TEST(Preferences, EveryDomainHasAFileInTheMakersFolder)
{
    const std::string file = "/KLV/preferences/" + kDomain + ".ini";
    const ConfigurationFolderCase cases[] = {
        {"/xdg/config", "/home/user", "/xdg/config" + file},
        {"/xdg/config", std::nullopt, "/xdg/config" + file},
        {std::nullopt, "/home/user", "/home/user/.config" + file},
        {"", "/home/user", "/home/user/.config" + file},
        {"relative/config", "/home/user", "/home/user/.config" + file},
        {std::nullopt, std::nullopt, ""},
        {"relative/config", "relative/home", ""},
    };
    for (const ConfigurationFolderCase& folders : cases) {
        // Both variables are set or unset in each pass, so the environment the tests were started
        // in cannot decide a case.
        ScopedEnvironmentVariable configHome("XDG_CONFIG_HOME", folders.configHome ? folders.configHome->c_str() : nullptr);
        ScopedEnvironmentVariable home("HOME", folders.home ? folders.home->c_str() : nullptr);
        EXPECT_EQ(macos::preferenceFilePath(kDomain), folders.file)
            << folders.configHome.value_or("(unset)") << ", " << folders.home.value_or("(unset)");
    }
}

TEST(Preferences, WithoutAConfigurationFolderNothingIsKept)
{
    ScopedEnvironmentVariable configHome("XDG_CONFIG_HOME", nullptr);
    ScopedEnvironmentVariable home("HOME", nullptr);
    EXPECT_FALSE(CFPreferencesSetAppString("CurrBank", "bank.klb", kDomain));
    EXPECT_FALSE(CFPreferencesCopyAppString("CurrBank", kDomain).has_value());
    EXPECT_FALSE(NSUserDefaults::standardUserDefaults()->setDouble(1.0, "KLV Tessarune: 45"));
}

// Text that does not parse makes the write fail, unlike a file over the size limit, which a write
// replaces.
TEST(Preferences, AFileThatCannotBeReadIsNotReplaced)
{
    ScopedConfigHome home;
    const std::string path = macos::preferenceFilePath(kDomain);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << "this is [not a key file\n";
    EXPECT_FALSE(CFPreferencesSetAppString("CurrBank", "bank.klb", kDomain));
    EXPECT_FALSE(CFPreferencesCopyAppString("CurrBank", kDomain).has_value());
}

TEST(Preferences, AFifoOrAFolderInAFilesPlaceHoldsNothingAndStays)
{
    // The plug-in's own domain and the host's user defaults.
    const std::string hostDomain = NSUserDefaults::standardUserDefaults()->domain();
    for (const std::string& domain : {kDomain, hostDomain}) {
        for (NotAFile kind : kEveryNotAFile) {
            SCOPED_TRACE(std::string(nameOf(kind)) + " in place of " + domain);
            ScopedConfigHome home;
            const std::string path = macos::preferenceFilePath(domain);
            ASSERT_TRUE(makeInPlaceOfFile(path, kind));
            // Opening a FIFO that nobody holds at the other end can block for good, so the
            // watchdog is in place before the first read or write.
            ScopedWatchdog watchdog(std::string("preferences with ") + nameOf(kind) + " in place of " + domain);
            EXPECT_FALSE(CFPreferencesCopyAppData("MemoAPreset", domain).has_value());
            EXPECT_FALSE(CFPreferencesSetAppData("MemoAPreset", CFData{1, 2, 3}, domain));
            EXPECT_FALSE(CFPreferencesSetAppString("CurrDir", "/x/", domain));
            EXPECT_FALSE(macos::readPreference(domain, "KLV Tessarune: 47", macos::PreferenceType::Double));
            EXPECT_FALSE(macos::writePreference(domain, "KLV Tessarune: 47", macos::PreferenceType::Double, "0.1"));
            EXPECT_TRUE(liesAt(path, kind)) << "not replaced";
        }
    }
    // The same again through NSUserDefaults, whose calls must report the failure and not hang
    // either.
    ScopedConfigHome home;
    const std::string path = macos::preferenceFilePath(hostDomain);
    ASSERT_TRUE(makeInPlaceOfFile(path, NotAFile::Fifo));
    ScopedWatchdog watchdog("the user defaults with a FIFO in place of their file");
    EXPECT_FALSE(NSUserDefaults::standardUserDefaults()->doubleForKey("KLV Tessarune: 45").has_value());
    EXPECT_FALSE(NSUserDefaults::standardUserDefaults()->setDouble(1.0, "KLV Tessarune: 45"));
}

TEST(Preferences, ALinkToAFileIsFollowed)
{
    ScopedConfigHome home;
    const std::string path = macos::preferenceFilePath(kDomain);
    const std::string elsewhere = home.path() + "/kept.ini";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(elsewhere) << "[string]\nCurrBank=YmFuay5rbGI=\n";  // "bank.klb"
    // The link's folder was made above, as no preference has been written yet to create it. The
    // target lies outside that folder, so the value can only be found through the link.
    ASSERT_EQ(symlink(elsewhere.c_str(), path.c_str()), 0);
    EXPECT_EQ(CFPreferencesCopyAppString("CurrBank", kDomain), "bank.klb");
}

// The domain becomes a file name, so one with a slash or a leading dot gets an empty path, and a
// store under it fails.
TEST(Preferences, DomainsThatWouldNameAnotherFolderAreRefused)
{
    ScopedConfigHome home;
    for (const char* domain : {"", "../escape", "a/b", ".hidden"}) {
        EXPECT_EQ(macos::preferenceFilePath(domain), "") << domain;
        EXPECT_FALSE(CFPreferencesSetAppString("CurrDir", "x", domain)) << domain;
    }
}

}  // namespace
