// Memory slot A stored by the user's hand in the built plug-in's editor,
// session after session: each session loads the plug-in, stores the slot
// and ends, and the preference files it leaves are the same every time.
#include "EditorWindowFixture.h"

#include "KLVPreferenceFile.h"
#include "KLVPresetManager.h"
#include "NSUserDefaults.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace {

// "A/B" in the bar, and in its panel the arrow that stores slot A.
constexpr KLVRect kMemoButton{340, 2, 360, 16};
constexpr KLVRect kStoreMemoA{6, 21, 18, 35};

std::string contentsOf(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Every write puts a new file in the old one's place, even with the same bytes.
ino_t fileNumberOf(const std::string& path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

TEST_F(EditorInWindow, StoringSlotAInSessionAfterSessionLeavesTheSameFiles)
{
    const std::string ownFile = macos::preferenceFilePath(KLVPresetManager::kPreferencesDomain);
    const std::string hostFile = macos::preferenceFilePath(NSUserDefaults::standardUserDefaults()->domain());
    ASSERT_TRUE(openEditor());
    std::string first[2];
    for (int session = 0; session < 4; ++session) {
        SCOPED_TRACE("session " + std::to_string(session));
        if (session > 0) {
            ASSERT_NO_FATAL_FAILURE(loadPlugin());
            ASSERT_TRUE(editor().open(window.editorParent()));
            idleFor(150);
        }
        const ino_t before = fileNumberOf(ownFile);
        clickOn(kMemoButton, true);
        idleFor(100);
        clickOn(kStoreMemoA, true);
        ASSERT_TRUE(idleUntil([&] { return fileNumberOf(ownFile) != before; })) << "slot A is stored";
        EXPECT_NE(contentsOf(ownFile).find("MemoAPreset="), std::string::npos);
        // Away from the bar, for the next session's clicks.
        hand->moveTo(1200, 780);
        editor().close();
        instance.reset();
        library.reset();

        const std::string now[2] = {contentsOf(ownFile), contentsOf(hostFile)};
        for (int f = 0; f < 2; ++f) {
            ASSERT_FALSE(now[f].empty()) << f;
            if (session == 0)
                first[f] = now[f];
            EXPECT_EQ(now[f].size(), first[f].size()) << (f == 0 ? ownFile : hostFile);
            EXPECT_TRUE(now[f] == first[f]) << (f == 0 ? ownFile : hostFile);
        }
    }
}

}  // namespace
