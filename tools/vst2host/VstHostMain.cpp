// klv-vst-host: loads a VST 2.4 plug-in from its shared object as a host
// does, describes it, sets its parameters and renders a WAV file (or the
// built-in test signal) through it into a WAV file.
#include "FactoryPresets.h"
#include "HostOptions.h"
#include "HostedPlugin.h"
#include "ProgressBar.h"
#include "RenderSummary.h"
#include "TestSignal.h"
#include "WavFile.h"

#include <cstdio>
#include <filesystem>

namespace {

// Measured in seconds of audio to render, not in the time the rendering takes.
constexpr double kSecondsWorthABar = 20.0;

void describe(HostedPlugin& plugin)
{
    // The version is read as one byte per part: 0x010203 prints as 1.2.3.
    const int32_t version = plugin.vendorVersion();
    std::printf("%s by %s, version %d.%d.%d\n", plugin.effectName().c_str(), plugin.vendorString().c_str(),
                (version >> 16) & 0xff, (version >> 8) & 0xff, version & 0xff);
    std::printf("%s\n", plugin.productString().c_str());
    for (int index = 0; index < plugin.numParameters(); ++index) {
        std::printf("  %2d %-9s %6.3f  %s%s\n", index, plugin.parameterName(index).c_str(), plugin.parameter(index),
                    plugin.parameterDisplay(index).c_str(), plugin.parameterLabel(index).c_str());
    }
}

// The preset first, then the single settings over it.
bool applySettings(HostedPlugin& plugin, const HostOptions& options, std::optional<FactoryPreset>& preset)
{
    // The preset found is also handed back to the caller, which may name the output file after it.
    if (!options.preset.empty()) {
        preset = findFactoryPreset(options.preset);
        if (!preset) {
            std::fprintf(stderr, "no factory preset %s\n", options.preset.c_str());
            return false;
        }
        // Bounded by both counts, so neither the preset's values nor the plug-in's parameters are
        // overrun when they differ.
        for (int index = 0; index < kNumParameters && index < plugin.numParameters(); ++index)
            plugin.setParameter(index, static_cast<float>(preset->values[index]));
        std::printf("preset %d: %s\n", preset->number, preset->name.c_str());
    }
    for (const auto& [name, value] : options.settings) {
        const std::optional<int> index = plugin.findParameter(name);
        if (!index) {
            std::fprintf(stderr, "the plug-in has no parameter %s\n", name.c_str());
            // Settings applied before the unknown name stay in the plug-in, but main ends on this
            // result.
            return false;
        }
        plugin.setParameter(*index, static_cast<float>(value));
    }
    return true;
}

bool readInput(const HostOptions& options, AudioBuffer& input)
{
    // With no input path, the test signal is made from the options' own sample rate and length;
    // otherwise the file decides both.
    if (options.inputPath.empty()) {
        input = makeTestSignal(options.sampleRate, options.seconds);
        return true;
    }
    std::string error;
    if (!readWavFile(options.inputPath, input, error) || input.numChannels() == 0) {
        std::fprintf(stderr, "cannot read %s: %s\n", options.inputPath.c_str(), error.c_str());
        return false;
    }
    return true;
}

std::string outputPath(const HostOptions& options, const std::optional<FactoryPreset>& preset)
{
    // An explicit path is used as it is, without the folder. Otherwise the name comes from the
    // preset, or is output.wav, and is joined to the folder; an empty folder leaves just the name.
    if (!options.outputPath.empty())
        return options.outputPath;
    const std::string name = preset ? presetFileName(*preset) : "output.wav";
    return (std::filesystem::path(options.outputFolder) / name).string();
}

}  // namespace

int main(int argc, char** argv)
{
    std::string error;
    const std::optional<HostOptions> options = parseHostOptions({argv + 1, argv + argc}, error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), kHostUsage);
        // Exit code 2 means the command line was wrong; the later failures return 1.
        return 2;
    }
    AudioBuffer input;
    if (!readInput(*options, input))
        return 1;
    // Silence is appended to the input so that the plug-in can ring out, since render gives back
    // as many frames as it gets. A tail of 0.5 seconds at 44100 Hz adds 22050 frames to each
    // channel.
    const int tailFrames = static_cast<int>(options->tailSeconds * input.sampleRate);
    for (auto& channel : input.channels)
        channel.resize(channel.size() + tailFrames, 0.0f);

    std::unique_ptr<HostedPlugin> plugin = HostedPlugin::load(options->pluginPath, error);
    if (!plugin) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // Tested here because render goes by the flag it is given and does not ask the plug-in.
    if (options->doublePrecision && !plugin->canProcessDouble()) {
        std::fprintf(stderr, "the plug-in does not process double precision\n");
        return 1;
    }
    // The rate comes from the input, so the input has to be read before this. Returning early from
    // here on is fine, as the destructor stops and closes the plug-in.
    plugin->start(input.sampleRate, options->blockSize);
    std::optional<FactoryPreset> preset;
    if (!applySettings(*plugin, *options, preset))
        return 1;
    // Described after the settings, so the printed values are the ones the render starts with.
    describe(*plugin);

    const double seconds = input.numFrames() / input.sampleRate;
    AudioBuffer output;
    {
        // The inner scope destroys the bar as soon as rendering ends, which finishes its line
        // before anything else is printed.
        ProgressBar bar("rendering", seconds >= kSecondsWorthABar);
        output = plugin->render(input, options->doublePrecision, [&](double share) { bar.show(share); });
    }
    plugin->stop();

    const std::string path = outputPath(*options, preset);
    // Folders that already exist are not an error here.
    if (!options->outputFolder.empty())
        std::filesystem::create_directories(options->outputFolder);
    if (!writeWavFile(path, output, error)) {
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), error.c_str());
        return 1;
    }
    std::printf("%s  %s\n", path.c_str(), ::describe(summarise(output, endOfSound(input))).c_str());
    return 0;
}
