// klv-vst-editor: opens a VST 2.4 plug-in's editor as a Linux host does, in a
// window of its own on the X display ($DISPLAY). The window takes the
// editor's rectangle, the editor opens in it with the window's id, the host
// lets it idle some 30 times a second and gives the window any size the
// editor asks for.
//
//   klv-vst-editor PLUGIN.so [--preset NAME|NUMBER] [--seconds S] [--screenshot FILE.png]
//
// --preset sets a factory preset's values, as a host's automation would.
// --screenshot writes what the window shows to a PNG file once the editor
// has drawn, and ends (after S seconds when both are given); without it the
// program runs for S seconds, or until the window is closed.
#include "FactoryPresets.h"
#include "HostedPlugin.h"
#include "X11HostWindow.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

namespace {

struct EditorOptions {
    std::string pluginPath;
    std::string preset;
    double seconds = 0;
    std::string screenshot;
};

constexpr const char* kUsage =
    "usage: klv-vst-editor PLUGIN.so [--preset NAME|NUMBER] [--seconds S] [--screenshot FILE.png]\n";
// Long enough for the editor's timers to have drawn everything.
constexpr double kSettleSeconds = 0.3;
constexpr auto kIdleInterval = std::chrono::milliseconds(30);

std::optional<EditorOptions> parseEditorOptions(int argc, char** argv)
{
    EditorOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--", 0) != 0) {
            if (!options.pluginPath.empty())
                return std::nullopt;
            options.pluginPath = argument;
            continue;
        }
        if (i + 1 >= argc)
            return std::nullopt;
        const std::string value = argv[++i];
        if (argument == "--preset") {
            options.preset = value;
        } else if (argument == "--screenshot") {
            options.screenshot = value;
        } else if (argument == "--seconds") {
            char* end = nullptr;
            options.seconds = std::strtod(value.c_str(), &end);
            if (*end != '\0' || !std::isfinite(options.seconds) || options.seconds < 0)
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    if (options.pluginPath.empty())
        return std::nullopt;
    return options;
}

bool applyPreset(HostedPlugin& plugin, const std::string& name)
{
    const std::optional<FactoryPreset> preset = findFactoryPreset(name);
    if (!preset) {
        std::fprintf(stderr, "no factory preset %s\n", name.c_str());
        return false;
    }
    for (int index = 0; index < kNumParameters && index < plugin.numParameters(); ++index)
        plugin.setParameter(index, static_cast<float>(preset->values[index]));
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::optional<EditorOptions> options = parseEditorOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    std::string error;
    std::unique_ptr<HostedPlugin> plugin = HostedPlugin::load(options->pluginPath, error);
    if (!plugin) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (!options->preset.empty() && !applyPreset(*plugin, options->preset))
        return 1;
    VstHostEditor editor = plugin->editor();
    const std::optional<ERect> rect = editor.exists() ? editor.getRect() : std::nullopt;
    if (!rect) {
        std::fprintf(stderr, "the plug-in has no editor\n");
        return 1;
    }
    X11HostWindow window;
    if (!window.open(rect->right - rect->left, rect->bottom - rect->top)) {
        std::fprintf(stderr, "no X display (is $DISPLAY set?)\n");
        return 1;
    }
    plugin->sizeWindow = [&](int width, int height) {
        window.resize(width, height);
        return true;
    };
    if (!editor.open(window.editorParent())) {
        std::fprintf(stderr, "the editor did not open in the window\n");
        return 1;
    }
    // The rectangle again, as hosts ask after the open.
    if (const std::optional<ERect> opened = editor.getRect())
        window.resize(opened->right - opened->left, opened->bottom - opened->top);

    const auto start = std::chrono::steady_clock::now();
    int result = 0;
    bool screenshotTaken = false;
    while (window.stillOpen()) {
        editor.idle();
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!options->screenshot.empty() && !screenshotTaken && elapsed >= kSettleSeconds) {
            screenshotTaken = true;
            window.sync();
            if (!window.writePNG(options->screenshot.c_str())) {
                std::fprintf(stderr, "cannot write %s\n", options->screenshot.c_str());
                result = 1;
                break;
            }
            std::printf("%s\n", options->screenshot.c_str());
        }
        const bool timeUp = options->seconds > 0 ? elapsed >= options->seconds : screenshotTaken;
        if (timeUp)
            break;
        std::this_thread::sleep_for(kIdleInterval);
    }
    editor.close();
    return result;
}
