/*
 * Runs the built plug-in for each test: SetUp starts the X server, loads the library and makes an
 * instance, and openEditor puts the editor in a host window. Tests then act through `hand`, but
 * the editor reacts only while idleFor or idleUntil runs, so input must be followed by one of
 * them. A preview drawn in memory, shared by the suite, tells where the knobs lie and can serve as
 * the expected picture.
 */
#include "EditorWindowFixture.h"

#include "HeadlessPlatformFrame.h"
#include "KLVAnimKnob.h"
#include "XvfbServer.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

extern char** environ;

EditorPreview* EditorInWindow::preview = nullptr;

namespace {

constexpr auto kIdleInterval = std::chrono::milliseconds(30);

}  // namespace

void EditorInWindow::SetUpTestSuite()
{
    preview = new EditorPreview(EditorPreview::freshInstance());
    preview->idle();
}

void EditorInWindow::TearDownTestSuite()
{
    delete preview;
    preview = nullptr;
}

void EditorInWindow::SetUp()
{
    std::string why;
    // The skip returns from SetUp, yet gtest still runs TearDown, which then meets a null instance
    // and library.
    if (!XvfbServer::start(why))
        GTEST_SKIP() << why;
    // A failed ASSERT in loadPlugin leaves only that function; the macro makes SetUp stop too.
    ASSERT_NO_FATAL_FAILURE(loadPlugin());
    hand = std::make_unique<TestHost>();
    ASSERT_TRUE(hand->isConnected());
    // So that the pointer enters the editor only when a test moves it there.
    hand->moveTo(1200, 780);
}

void EditorInWindow::loadPlugin()
{
    std::string error;
    library = VstPluginLibrary::open(KLV_PLUGIN_PATH, error);
    ASSERT_TRUE(library) << error;
    AEffect* effect = host.create([&](audioMasterCallback callback) { return library->createEffect(callback); });
    ASSERT_TRUE(effect);
    instance = std::make_unique<PluginInstance>(effect);
}

void EditorInWindow::TearDown()
{
    // The callback may capture locals of a test body that has already ended, so it goes before the
    // instance, whose closing can call the host. The library goes last because the instance's code
    // lives in it.
    host.duringCall = nullptr;
    instance.reset();
    library.reset();
}

bool EditorInWindow::openEditor()
{
    const std::optional<ERect> rect = editor().getRect();
    if (!rect || !window.open(rect->right - rect->left, rect->bottom - rect->top, kParentX, kParentY))
        return false;
    const bool opened = editor().open(window.editorParent());
    idleFor(150);
    return opened;
}

void EditorInWindow::idleFor(int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // Idles at least once, even for 0 ms; 150 ms gives at most five rounds.
    do {
        window.sync();
        editor().idle();
        std::this_thread::sleep_for(kIdleInterval);
    } while (std::chrono::steady_clock::now() < end);
    window.sync();
}

bool EditorInWindow::idleUntil(const std::function<bool()>& done, int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // A condition that already holds returns without idling, and it is tested once more after the
    // last sleep before time runs out.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        window.sync();
        editor().idle();
        std::this_thread::sleep_for(kIdleInterval);
    }
    return true;
}

xcb_window_t EditorInWindow::editorWindow()
{
    const std::vector<xcb_window_t> children = hand->children(window.getWindow());
    return children.empty() ? 0 : children.front();
}

VSTGUI::CPoint EditorInWindow::onScreen(const KLVRect& rect, bool inStrip) const
{
    // The strip is 19 pixels high. kPresetNameBox (154, 2, 300, 16) gives the parent's origin plus
    // (227, 9) in the strip, plus (227, 28) below it. No zoom is applied, so this fits 100 % only.
    const double top = inStrip ? 0 : 19;
    return {kParentX + (rect.left + rect.right) / 2, kParentY + top + (rect.top + rect.bottom) / 2};
}

void EditorInWindow::clickOn(const KLVRect& rect, bool inStrip)
{
    const VSTGUI::CPoint at = onScreen(rect, inStrip);
    hand->moveTo(int(at.x), int(at.y));
    hand->click(1);
}

void EditorInWindow::dragKnobUp(int knob, int pixels)
{
    const VSTGUI::CPoint at = onScreen(preview->knob(knob)->rect);
    hand->moveTo(int(at.x), int(at.y));
    hand->button(1, true);
    idleFor(60);
    // Idling after each step lets the editor see the moves one by one. Only whole steps count: 50
    // pixels drags 40. The release is not idled, so the caller must do that.
    for (int up = 20; up <= pixels; up += 20) {
        hand->moveTo(int(at.x), int(at.y) - up);
        idleFor(60);
    }
    hand->button(1, false);
}

pid_t EditorInWindow::startMenuHand(const std::vector<uint32_t>& keysyms)
{
    std::vector<std::string> arguments = {KLV_MENU_HAND_PATH};
    for (uint32_t keysym : keysyms) {
        char text[16];
        std::snprintf(text, sizeof text, "%x", keysym);
        arguments.emplace_back(text);
    }
    // The pointers lead into `arguments`, which must not change from here until the spawn.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The child finds the display through the inherited environment. The 0 returned on failure
    // makes menuHandTyped false.
    if (posix_spawn(&pid, KLV_MENU_HAND_PATH, nullptr, nullptr, argv.data(), environ) != 0)
        return 0;
    return pid;
}

bool EditorInWindow::menuHandTyped(pid_t pid)
{
    int status = 0;
    // Blocks until the child ends. A pid of 0 would make waitpid wait for any child of the process
    // group, hence the test first.
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<uint8_t> chunkOf(PluginInstance& instance)
{
    void* data = nullptr;
    // Index 0 asks for the whole bank; `data` then points to memory that the plug-in owns.
    const intptr_t size = instance.dispatch(effGetChunk, 0, 0, &data);
    return size > 0 ? std::vector<uint8_t>(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size)
                    : std::vector<uint8_t>{};
}

int differingProbes(const X11HostWindow::Pixels& shot, const EditorPreview& drawn, const VSTGUI::CRect& area,
                    int step, int& probes)
{
    auto* headless = static_cast<VSTGUI::HeadlessPlatformFrame*>(drawn.getFrame()->getPlatformFrame());
    int differing = 0;
    probes = 0;
    // Points outside the shot are not probed, so a shot that is too small lowers `probes` instead
    // of counting as different. 435 x 346 at step 3 makes 145 * 116 = 16820 probes.
    for (int y = int(area.top); y < int(area.bottom) && y < shot.height; y += step) {
        for (int x = int(area.left); x < int(area.right) && x < shot.width; x += step) {
            const VSTGUI::CColor expected = headless->getPixel(x, y);
            const uint32_t seen = shot.at(x, y);
            const int worst = std::max({std::abs(int((seen >> 16) & 0xff) - expected.red),
                                        std::abs(int((seen >> 8) & 0xff) - expected.green),
                                        std::abs(int(seen & 0xff) - expected.blue)});
            ++probes;
            // The worst channel decides: a difference of 48 still passes, 49 counts.
            differing += worst > 48;
        }
    }
    return differing;
}
