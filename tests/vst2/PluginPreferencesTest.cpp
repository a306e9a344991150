// The plug-in's preference files as a host meets them: whatever lies in the
// place of one, loading the plug-in, making an instance and closing it
// (which writes the last paths and the options) finish at once, with the
// defaults, and what lies there stays.
#include "PluginFixture.h"

#include "KLVPreferenceFile.h"
#include "KLVPresetManager.h"
#include "NSUserDefaults.h"
#include "NotAFile.h"
#include "ScopedWatchdog.h"

#include <filesystem>
#include <string>

namespace {

using PluginPreferences = PluginFixture;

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

}  // namespace
