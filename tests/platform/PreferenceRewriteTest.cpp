// Rewrites of a preference file, the plug-in's own and the one it keeps per
// host: the same settings written again leave the same bytes, and whatever
// the file held before, what is written can be read back.
#include "KLVPreferenceFile.h"
#include "NSUserDefaults.h"
#include "ScopedConfigHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using macos::kMaxPreferenceFileBytes;
using macos::PreferenceType;

// `text` is the value as it stands in the file: Data and String settings carry it already in
// base64, a Double as plain digits.
struct Setting {
    std::string key;
    PreferenceType type;
    std::string text;
};

// The order of `settings` matters to the tests: front() is the one they store by itself, back()
// the one a prepared file already holds, so a domain needs at least two settings with different
// keys.
struct DomainCase {
    const char* what;
    std::string domain;
    // As the plug-in writes them, in its order.
    std::vector<Setting> settings;
    // A file that someone edited by hand: a comment, a group of another
    // program's, the settings in another order and one of another value.
    std::string handWritten;
};

std::vector<DomainCase> everyDomain()
{
    const std::string slot(640, 'Q');  // a preset image in base64 is about as long
    return {
        {"the plug-in's own file",
         "com.example.klv-tests",
         {{"MemoAPreset", PreferenceType::Data, slot},
          {"MemoBPreset", PreferenceType::Data, std::string(640, 'R')},
          {"CurrDir", PreferenceType::String, "L2hvbWUvdXNlci9CYW5rcy8="},
          {"CurrBank", PreferenceType::String, "TGl2ZS5rbGI="},
          {"CurrPreset", PreferenceType::String, ""}},
         "# kept by hand\n[string]\nCurrBank=b2xk\n\n[other]\nforeign=1\n\n[data]\nMemoAPreset=b2xk\n"},
        {"the per-host file",
         NSUserDefaults::standardUserDefaults()->domain(),
         {{"KLV Tessarune: 45", PreferenceType::Double, "1"}, {"KLV Tessarune: 47", PreferenceType::Double, "0.125"}},
         "# kept by hand\n[double]\nKLV Tessarune: 47=2\n\n[other]\nforeign=1\n"},
    };
}

bool store(const std::string& domain, const Setting& setting)
{
    return macos::writePreference(domain, setting.key, setting.type, setting.text);
}

bool storeAll(const DomainCase& c)
{
    // store() stands before the && so that each setting is attempted even after one has failed;
    // the other way round, the first failure would skip the rest.
    bool stored = true;
    for (const Setting& setting : c.settings)
        stored = store(c.domain, setting) && stored;
    return stored;
}

void expectStored(const std::string& domain, const Setting& setting)
{
    // The value read is an optional, and an empty one never equals a string, so a lost setting
    // fails here as well as a changed one.
    EXPECT_EQ(macos::readPreference(domain, setting.key, setting.type), setting.text) << setting.key;
}

std::string contentsOf(const std::string& path)
{
    // Binary, so that no byte is translated. A file that cannot be opened reads as an empty
    // string.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The file's bytes are `expected`; told by their sizes, the files being long.
testing::AssertionResult holds(const std::string& path, const std::string& expected)
{
    const std::string now = contentsOf(path);
    if (now == expected)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << now.size() << " bytes where " << expected.size() << " were";
}

void writeFile(const std::string& path, const std::string& contents)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The stream is a temporary that closes at the end of the statement, so the bytes are in the
    // file before a caller reads it or asks for its size.
    std::ofstream(path, std::ios::binary) << contents;
}

const char* groupOf(PreferenceType type)
{
    return type == PreferenceType::Data ? "data" : type == PreferenceType::String ? "string" : "double";
}

// A key file that holds `setting` and, after it, what is not the plug-in's,
// padded to `size` bytes.
std::string fileOfSize(std::size_t size, const Setting& setting, const std::string& foreignStart)
{
    std::string contents = std::string("[") + groupOf(setting.type) + "]\n" + setting.key + "=" + setting.text + "\n";
    contents += foreignStart;
    // The last byte is kept for the line break. With the setting "KLV Tessarune: 47" of 0.125 and
    // the start "# ", the head is 9 + 24 + 2 = 35 bytes, so size - 36 letters follow and the break
    // makes it exactly `size`. The subtraction is unsigned: `size` must exceed the head by at
    // least one.
    contents += std::string(size - contents.size() - 1, 'x');
    return contents + "\n";
}

TEST(PreferenceRewrites, TheSameSettingsWrittenAgainLeaveTheSameBytes)
{
    for (const DomainCase& c : everyDomain()) {
        for (const bool byHand : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (byHand ? ", edited by hand before" : ", fresh"));
            // A new configuration folder for each pass, so that no pass sees another's file. It
            // has to exist before the path is asked for, since the path follows the environment.
            ScopedConfigHome home;
            const std::string path = macos::preferenceFilePath(c.domain);
            if (byHand)
                writeFile(path, c.handWritten);
            ASSERT_TRUE(storeAll(c));
            // The bytes to compare with are taken after the first full store, not from the
            // handwritten text: that store may change the file, and only from then on must it stay
            // the same.
            const std::string first = contentsOf(path);
            // Sessions one after another, each storing the first setting (a
            // memory slot) again and again, then all of them as it ends.
            for (int session = 0; session < 8; ++session) {
                // Each session compares four times, 32 times a pass, so that a write which adds
                // even one blank line or moves a group shows up.
                for (int again = 0; again < 3; ++again) {
                    ASSERT_TRUE(store(c.domain, c.settings.front()));
                    EXPECT_TRUE(holds(path, first)) << "session " << session << ", store " << again;
                }
                ASSERT_TRUE(storeAll(c));
                EXPECT_TRUE(holds(path, first)) << "session " << session;
            }
            for (const Setting& setting : c.settings)
                expectStored(c.domain, setting);
            if (byHand) {
                const std::string now = contentsOf(path);
                EXPECT_NE(now.find("# kept by hand\n"), std::string::npos) << "a file within the limit keeps them";
                EXPECT_NE(now.find("[other]\nforeign=1\n"), std::string::npos);
            }
        }
    }
}

// Just under the read limit, and a setting more would take it past.
TEST(PreferenceRewrites, AWriteThatWouldPassTheReadLimitDropsWhatIsNotThePluginsOwn)
{
    const struct {
        const char* what;
        std::string start;
    } foreignParts[] = {
        {"a long comment", "# "},
        {"a long value of another program's group", "\n[other]\nfill="},
    };
    for (const DomainCase& c : everyDomain()) {
        for (const auto& foreign : foreignParts) {
            SCOPED_TRACE(std::string(c.what) + " with " + foreign.what);
            ScopedConfigHome home;
            const std::string path = macos::preferenceFilePath(c.domain);
            const Setting& kept = c.settings.back();
            // Eight bytes are left below the limit. Even the shortest setting stored next, "KLV
            // Tessarune: 45=1" with its line break, takes 20, so the write cannot simply add to
            // what is there.
            writeFile(path, fileOfSize(kMaxPreferenceFileBytes - 8, kept, foreign.start));
            ASSERT_EQ(std::filesystem::file_size(path), kMaxPreferenceFileBytes - 8);
            expectStored(c.domain, kept);

            ASSERT_TRUE(store(c.domain, c.settings.front()));
            EXPECT_LE(std::filesystem::file_size(path), kMaxPreferenceFileBytes);
            expectStored(c.domain, c.settings.front());
            expectStored(c.domain, kept);
            // No setting holds eight x in a row, so a match could only come from the filler, even
            // if just a part of it were kept.
            EXPECT_EQ(contentsOf(path).find("xxxxxxxx"), std::string::npos) << "the foreign part is dropped";
            ASSERT_TRUE(storeAll(c));
            for (const Setting& setting : c.settings)
                expectStored(c.domain, setting);
        }
    }
}

TEST(PreferenceRewrites, AFileTooLargeToReadIsReplacedByOneThatHoldsTheSettings)
{
    for (const DomainCase& c : everyDomain()) {
        // One byte past the limit shows where it lies; three times the limit is a file far beyond
        // it.
        for (const std::size_t size : {kMaxPreferenceFileBytes + 1, 3 * kMaxPreferenceFileBytes}) {
            SCOPED_TRACE(std::string(c.what) + " of " + std::to_string(size) + " bytes");
            ScopedConfigHome home;
            const std::string path = macos::preferenceFilePath(c.domain);
            // This setting stands whole at the top of the file, yet the size alone makes it
            // unreadable. Its old value is not expected after the next store; only storeAll()
            // brings it back.
            const Setting& lost = c.settings.back();
            writeFile(path, fileOfSize(size, lost, "# "));
            EXPECT_FALSE(macos::readPreference(c.domain, lost.key, lost.type).has_value()) << "too large to read";

            ASSERT_TRUE(store(c.domain, c.settings.front()));
            EXPECT_LE(std::filesystem::file_size(path), kMaxPreferenceFileBytes);
            expectStored(c.domain, c.settings.front());
            ASSERT_TRUE(storeAll(c));
            for (const Setting& setting : c.settings)
                expectStored(c.domain, setting);
        }
    }
}

TEST(PreferenceRewrites, AValueThatCouldNotBeReadBackIsNotWritten)
{
    for (const DomainCase& c : everyDomain()) {
        SCOPED_TRACE(c.what);
        ScopedConfigHome home;
        const std::string path = macos::preferenceFilePath(c.domain);
        ASSERT_TRUE(storeAll(c));
        const std::string before = contentsOf(path);
        Setting huge = c.settings.front();
        // The value alone is as long as the largest readable file, so with its group and key it
        // must pass the limit. Its key already has a value, which the refused write must leave in
        // place.
        huge.text = std::string(kMaxPreferenceFileBytes, 'Q');
        EXPECT_FALSE(store(c.domain, huge));
        EXPECT_TRUE(holds(path, before));
        for (const Setting& setting : c.settings)
            expectStored(c.domain, setting);
    }
}

}  // namespace
