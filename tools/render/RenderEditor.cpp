// Draws the whole editor through the graphics engine into a PNG file, so
// that a person can see what a user sees: the front panel, or the rear panel
// as a click on the title bar shows it, with the preset bar above, and one of
// the bar's drop-down panels as a click on its button shows it.
//
//   klv-render-editor OUTPUT.png [--panel front|rear] [--zoom F]
//                     [--bar-panel none|zoom|manage|memo|help]
//                     [--preset NAME|NUMBER] [--value V] [--set NAME=V]...
//
// Without values the editor shows what a fresh instance shows (the first
// factory preset). --preset makes a factory preset the current one with its
// values, --value sets all eight parameters and --set one of them (by name,
// in any case), each in the order given; values are 0..1, and values that
// differ from the preset's mark it edited. F (0.25..8) scales the whole
// frame, as the editor's zoom does.
#include "EditorPreview.h"
#include "FactoryPresets.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <strings.h>

namespace {

constexpr const char* kUsage =
    "usage: klv-render-editor OUTPUT.png [--panel front|rear] [--zoom 0.25..8]\n"
    "                         [--bar-panel none|zoom|manage|memo|help]\n"
    "                         [--preset NAME|NUMBER] [--value 0..1] [--set NAME=0..1]...\n";

std::optional<EditorPreview::BarPanel> barPanelNamed(const std::string& name)
{
    using BarPanel = EditorPreview::BarPanel;
    const std::pair<const char*, BarPanel> panels[] = {
        {"none", BarPanel::none}, {"zoom", BarPanel::zoom}, {"manage", BarPanel::manage},
        {"memo", BarPanel::memo}, {"help", BarPanel::help},
    };
    for (const auto& [panelName, panel] : panels) {
        if (name == panelName)
            return panel;
    }
    return std::nullopt;
}

std::optional<double> numberIn(const std::string& text, double lowest, double highest)
{
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !(number >= lowest && number <= highest))
        return std::nullopt;
    return number;
}

std::optional<int> parameterNamed(const std::string& name)
{
    for (int index = 0; index < kNumParameters; ++index) {
        char parameterName[32] = {};
        getParameterName(index, parameterName);
        if (strcasecmp(parameterName, name.c_str()) == 0)
            return index;
    }
    return std::nullopt;
}

// "Decay=0.7" onto the settings; false for an unknown name or a bad value.
bool applySetting(const std::string& text, EditorPreview::Settings& settings)
{
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos)
        return false;
    const std::optional<int> index = parameterNamed(text.substr(0, equals));
    const std::optional<double> value = numberIn(text.substr(equals + 1), 0.0, 1.0);
    if (!index || !value)
        return false;
    settings.values[*index] = *value;
    return true;
}

struct Options {
    const char* output = nullptr;
    EditorPreview::Settings settings = EditorPreview::freshInstance();
};

// The options, or nothing with the reason in `error`.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--", 0) != 0) {
            if (options.output) {
                error = "one output file only: " + argument;
                return std::nullopt;
            }
            options.output = argv[i];
            continue;
        }
        if (i + 1 >= argc) {
            error = argument + " needs a value";
            return std::nullopt;
        }
        const std::string value = argv[++i];
        EditorPreview::Settings& settings = options.settings;
        bool understood = true;
        if (argument == "--panel" && (value == "front" || value == "rear")) {
            settings.rearPanel = value == "rear";
        } else if (argument == "--bar-panel" && barPanelNamed(value)) {
            settings.barPanel = *barPanelNamed(value);
        } else if (argument == "--zoom" && numberIn(value, 0.25, 8.0)) {
            settings.zoom = *numberIn(value, 0.25, 8.0);
        } else if (argument == "--value" && numberIn(value, 0.0, 1.0)) {
            for (double& parameter : settings.values)
                parameter = *numberIn(value, 0.0, 1.0);
        } else if (argument == "--preset") {
            const std::optional<FactoryPreset> preset = findFactoryPreset(value);
            understood = preset.has_value();
            if (preset) {
                settings.preset = preset->number;
                std::copy(std::begin(preset->values), std::end(preset->values), settings.values);
            }
        } else if (argument == "--set") {
            understood = applySetting(value, settings);
        } else {
            understood = false;
        }
        if (!understood) {
            error = "cannot use " + argument + " " + value;
            return std::nullopt;
        }
    }
    if (!options.output) {
        error = "an output file is needed";
        return std::nullopt;
    }
    return options;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string error;
    const std::optional<Options> options = parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), kUsage);
        return 2;
    }
    EditorPreview preview(options->settings);
    preview.idle();
    if (!preview.writePNG(options->output)) {
        std::fprintf(stderr, "cannot write %s\n", options->output);
        return 1;
    }
    std::printf("%s (%d x %d)\n", options->output, preview.width(), preview.height());
    return 0;
}
