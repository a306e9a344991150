// The built plug-in loaded, shown and unloaded again and again in one
// process, as hosts do when a plug-in is removed and added back or the
// plug-ins are scanned anew. This program links none of the libraries the
// editor draws with, so they come and go with the plug-in unless it keeps
// them.
#include "RecordingHost.h"
#include "ScopedConfigHome.h"
#include "VstPluginLibrary.h"
#include "X11HostWindow.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace {

constexpr int kRounds = 5;

// The host's idle some 30 times a second, long enough for the first draw.
void idleAWhile(VstHostEditor& editor, X11HostWindow& window)
{
    for (int tick = 0; tick < 10; ++tick) {
        window.sync();
        editor.idle();
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    window.sync();
}

// Pixels brighter than the editor's darkest greys: its texts, knobs and lines.
int lightPixels(const X11HostWindow::Pixels& shot, int top, int bottom)
{
    int count = 0;
    for (int y = top; y < bottom && y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            count += ((shot.at(x, y) >> 8) & 0xff) > 0xa0;
    return count;
}

int differingPixels(const X11HostWindow::Pixels& a, const X11HostWindow::Pixels& b)
{
    int count = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const uint32_t p = a.at(x, y);
            const uint32_t q = b.at(x, y);
            const int worst = std::max({std::abs(int((p >> 16) & 0xff) - int((q >> 16) & 0xff)),
                                        std::abs(int((p >> 8) & 0xff) - int((q >> 8) & 0xff)),
                                        std::abs(int(p & 0xff) - int(q & 0xff))});
            count += worst > 48;
        }
    return count;
}

// One round: load, open the editor in a fresh host window, let it draw,
// close it, effClose, unload. What the window showed.
X11HostWindow::Pixels showOnce()
{
    std::string error;
    std::unique_ptr<VstPluginLibrary> library = VstPluginLibrary::open(KLV_PLUGIN_PATH, error);
    EXPECT_TRUE(library) << error;
    if (!library)
        return {};
    X11HostWindow::Pixels shot;
    {
        RecordingHost host;
        AEffect* effect = host.create([&](audioMasterCallback callback) { return library->createEffect(callback); });
        EXPECT_TRUE(effect);
        if (!effect)
            return {};
        PluginInstance instance(effect);
        VstHostEditor editor = instance.editor();
        const std::optional<ERect> rect = editor.getRect();
        EXPECT_TRUE(rect);
        X11HostWindow window;
        if (rect && window.open(rect->right - rect->left, rect->bottom - rect->top)) {
            EXPECT_TRUE(editor.open(window.editorParent()));
            idleAWhile(editor, window);
            shot = window.capture();
            editor.close();
        }
        instance.close();
    }
    library.reset();
    EXPECT_EQ(dlopen(KLV_PLUGIN_PATH, RTLD_NOW | RTLD_NOLOAD), nullptr) << "the plug-in stayed loaded";
    return shot;
}

TEST(PlugInReload, EveryLoadShowsTheEditorAsTheFirstDid)
{
    std::string why;
    if (!XvfbServer::start(why))
        GTEST_SKIP() << why;
    ScopedConfigHome home;
    const X11HostWindow::Pixels first = showOnce();
    ASSERT_EQ(first.width, 435);
    ASSERT_EQ(first.height, 346);
    // The preset bar's strip holds its texts; below it, the panel.
    ASSERT_GT(lightPixels(first, 0, 19), 200) << "no text in the preset bar's strip";
    ASSERT_GT(lightPixels(first, 19, first.height), 2000) << "no front panel";
    for (int round = 2; round <= kRounds; ++round) {
        SCOPED_TRACE(round);
        const X11HostWindow::Pixels shot = showOnce();
        ASSERT_EQ(shot.width, first.width);
        ASSERT_EQ(shot.height, first.height);
        EXPECT_LT(differingPixels(shot, first), shot.width * shot.height / 100);
        EXPECT_EQ(lightPixels(shot, 0, 19), lightPixels(first, 0, 19));
    }
}

}  // namespace
