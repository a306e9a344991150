// The plug-in's preference files as a host meets them: whatever lies in the
// place of one, loading the plug-in, making an instance and closing it
// (which writes the last paths and the options) finish at once, with the
// defaults, and what lies there stays. A file near the read limit or past it
// is written so that the next session reads what the last one wrote.
#include "PluginFixture.h"

#include "KLVPreferenceFile.h"
#include "KLVPresetManager.h"
#include "NSUserDefaults.h"
#include "NotAFile.h"
#include "ScopedWatchdog.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class PluginPreferences : public PluginFixture {
protected:
    void runSession();
};

TEST_F(PluginPreferences, AFifoOrAFolderInAPreferenceFilesPlaceNeverHoldsTheHost)
{
    instance.reset();  // it wrote its files as it closed
    library.reset();
    // The plug-in's own domain, and the options it keeps for this host.
    const std::string files[] = {macos::preferenceFilePath(KLVPresetManager::kPreferencesDomain),
                                 macos::preferenceFilePath(NSUserDefaults::standardUserDefaults()->domain())};
    for (NotAFile kind : kEveryNotAFile) {
        for (const std::string& file : files) {
            const std::string what = std::string(nameOf(kind)) + " in place of " + file;
            SCOPED_TRACE(what);
            std::filesystem::remove(file);
            ASSERT_TRUE(makeInPlaceOfFile(file, kind));
            {
                ScopedWatchdog watchdog("the plug-in with " + what);
                std::string error;
                library = VstPluginLibrary::open(KLV_PLUGIN_PATH, error);
                ASSERT_TRUE(library) << error;
                instance = createInstance(host);
                ASSERT_TRUE(instance);
                const auto rect = instance->editor().getRect();
                ASSERT_TRUE(rect);
                EXPECT_EQ(rect->bottom - rect->top, 346) << "the editor at the default zoom";
                instance.reset();
                library.reset();
            }
            EXPECT_TRUE(liesAt(file, kind)) << "not replaced";
            std::filesystem::remove(file);
        }
    }
}

// A session of the host: the plug-in loaded, an instance made and closed
// again, which writes the last paths and the options.
void PluginPreferences::runSession()
{
    std::string error;
    library = VstPluginLibrary::open(KLV_PLUGIN_PATH, error);
    ASSERT_TRUE(library) << error;
    instance = createInstance(host);
    ASSERT_TRUE(instance);
    instance.reset();
    library.reset();
}

// A preference file of `size` bytes: the values, then a comment that fills it.
void writeFileOfSize(const std::string& path, std::string contents, std::size_t size)
{
    contents += "# " + std::string(size - contents.size() - 3, 'x') + "\n";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

TEST_F(PluginPreferences, AFileNearOrPastTheReadLimitIsWrittenSoThatItReadsBack)
{
    instance.reset();
    library.reset();
    const char* ownDomain = KLVPresetManager::kPreferencesDomain;
    const std::string ownFile = macos::preferenceFilePath(ownDomain);
    const std::string hostFile = macos::preferenceFilePath(NSUserDefaults::standardUserDefaults()->domain());
    const std::string slot = "bktySw==";
    const struct {
        const char* what;
        std::size_t size;
        double zoomWritten;  // 200 %, or the default when the file cannot be read
    } cases[] = {
        {"just under the read limit", macos::kMaxPreferenceFileBytes - 8, 0.2},
        {"past the read limit", macos::kMaxPreferenceFileBytes + 1, 0.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFileOfSize(ownFile, "[data]\nMemoAPreset=" + slot + "\n", c.size);
        writeFileOfSize(hostFile, "[double]\nKLV Tessarune: 47=0.2\n", c.size);
        // The zoom that the plug-in read as it was loaded is written as the
        // instance ends, and read by the next session.
        for (int session = 0; session < 2; ++session) {
            runSession();
            for (const std::string& file : {ownFile, hostFile})
                EXPECT_LE(std::filesystem::file_size(file), macos::kMaxPreferenceFileBytes) << file;
            EXPECT_EQ(NSUserDefaults::standardUserDefaults()->doubleForKey("KLV Tessarune: 47"), c.zoomWritten);
            EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->doubleForKey("KLV Tessarune: 45").has_value());
            EXPECT_TRUE(macos::readPreference(ownDomain, "CurrDir", macos::PreferenceType::String).has_value());
            const auto kept = macos::readPreference(ownDomain, "MemoAPreset", macos::PreferenceType::Data);
            EXPECT_EQ(kept == slot, c.size <= macos::kMaxPreferenceFileBytes) << "a slot that could be read stays";
        }
    }
}

}  // namespace
