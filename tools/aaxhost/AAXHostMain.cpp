// klv-aax-host: loads an AAX build as an AAX host does, describes it, sets
// its parameters the way a user at the host's controls would, and renders a
// WAV file (or the built-in test signal) through one of its layouts into a
// WAV file; and draws its editor, opened in a headless window area and
// clicked as a user would, into a PNG file.
#include "AAXHostInstance.h"
#include "AAXHostOptions.h"
#include "AAXPlugInLibrary.h"
#include "AAXRecordingCollection.h"
#include "AAX_CString.h"
#include "AAX_IEffectParameters.h"
#include "AAX_IHeadlessView.h"
#include "FactoryPresets.h"
#include "KLVParameterTable.h"
#include "RenderSummary.h"
#include "TestSignal.h"
#include "WavFile.h"

#include <cstdio>
#include <cstring>
#include <optional>

namespace {

// Indexed by the configuration number that layoutOf() returns, so the order here must stay mono 0,
// stereo 1, mono to stereo 2.
const char* const kLayoutNames[] = {"mono", "stereo", "mono to stereo"};

// "Decay" finds "2: Decay": the host parameters carry their index.
std::optional<std::string> findParameter(AAX_IEffectParameters& parameters, const std::string& name)
{
    // Walks the parameters in index order and returns the identifier of the first match, which is
    // the key that userEdit() and the value calls take.
    int32_t count = 0;
    parameters.GetNumberOfParameters(&count);
    for (int32_t i = 0; i < count; ++i) {
        AAX_SParameterInfo info{};
        parameters.GetParameterInfo(i, &info);
        // Points at the ": " inside the name, or is null when the name has none; two characters
        // further on the bare name begins.
        const char* shown = std::strstr(info.name, ": ");
        // The identifier, the full name and the bare name are all accepted, compared exactly and
        // with case.
        if (name == info.identifier || name == info.name || (shown && name == shown + 2))
            return std::string(info.identifier);
    }
    // The callers must check for this: a misspelt name ends up here.
    return std::nullopt;
}

// Collects the preset's values and the --set values in one list and plays them as user edits in
// that order. An unknown name stops it half way, with the earlier edits already made, so the
// caller has to give the instance up on false.
bool applySettings(AAXHostInstance& instance, const AAXHostOptions& options)
{
    std::vector<std::pair<std::string, double>> settings;
    if (!options.preset.empty()) {
        const std::optional<FactoryPreset> preset = findFactoryPreset(options.preset);
        if (!preset) {
            std::fprintf(stderr, "no factory preset %s\n", options.preset.c_str());
            return false;
        }
        std::printf("preset %d: %s\n", preset->number, preset->name.c_str());
        // Preset values are turned into name and value pairs, so that they take the same path
        // through findParameter() as the ones typed by the user.
        for (int i = 0; i < kNumParameters; ++i) {
            char parameterName[32] = {};
            getParameterName(i, parameterName);
            settings.emplace_back(parameterName, preset->values[i]);
        }
    }
    // Appended after the preset, so a --set overrides it: with Mix at 0.3 in the preset and --set
    // Mix=0.5, the last edit is 0.5. Of two --set for one parameter the later one wins in the same
    // way.
    settings.insert(settings.end(), options.settings.begin(), options.settings.end());
    for (const auto& [name, value] : settings) {
        const std::optional<std::string> identifier = findParameter(instance.parameters(), name);
        if (!identifier) {
            std::fprintf(stderr, "the plug-in has no parameter %s\n", name.c_str());
            return false;
        }
        instance.userEdit(identifier->c_str(), value);
    }
    // One idle turn after the edits, before anything is read back or rendered.
    instance.idle();
    return true;
}

// Prints a heading and then one line per parameter with its normalized value and the plug-in's own
// text for it. It needs at least one effect in the description, which main() has checked, and a
// configuration of 0 to 2.
void describe(const AAXRecordedDescription& description, AAXHostInstance& instance, int configuration)
{
    const AAXRecordedEffect& effect = description.effects.front();
    // The version is packed one byte per part: 0x00010900 prints as 1.9.0. A description without
    // one prints 0.0.0.
    const uint32_t version = description.packageVersion.value_or(0);
    std::printf("%s by %s, version %u.%u.%u, %s\n", effect.names.empty() ? "?" : effect.names.front().c_str(),
                description.manufacturerName.c_str(), (version >> 16) & 0xff, (version >> 8) & 0xff,
                version & 0xff, kLayoutNames[configuration]);
    int32_t count = 0;
    instance.parameters().GetNumberOfParameters(&count);
    for (int32_t i = 0; i < count; ++i) {
        AAX_SParameterInfo info{};
        instance.parameters().GetParameterInfo(i, &info);
        double value = 0.0;
        instance.parameters().GetParameterNormalizedValue(info.identifier, &value);
        AAX_CString text;
        // The text is asked for the value just read, so the two columns of a line belong together.
        instance.parameters().GetParameterStringFromValue(info.identifier, value, &text, 31);
        std::printf("  %-16s %6.3f  %s\n", info.name, value, text.Get());
    }
}

// A mono input takes the signal's first channel; a stereo input of a mono
// signal takes it twice.
AudioBuffer render(AAXHostInstance& instance, const AudioBuffer& signal, int blockSize)
{
    // The output gets exactly as many frames as the signal, so whatever is to be heard of the
    // reverb's end must already be there as silence at the end of the signal.
    AudioBuffer output;
    output.sampleRate = signal.sampleRate;
    output.channels.assign(static_cast<std::size_t>(instance.numOutputs()),
                           std::vector<float>(static_cast<std::size_t>(signal.numFrames())));
    // The last block may be shorter: 1000 frames in blocks of 512 are rendered as 512 and 488. A
    // block size below 1 would never end; the option parser refuses it.
    for (int at = 0; at < signal.numFrames(); at += blockSize) {
        const int n = std::min(blockSize, signal.numFrames() - at);
        const float* inputs[2] = {signal.channels.front().data() + at, signal.channels.back().data() + at};
        // With one output both pointers name channel 0, with two they name channels 0 and 1, so
        // the array has two valid entries in either case.
        float* outputs[2] = {output.channels[0].data() + at,
                             output.channels[static_cast<std::size_t>(instance.numOutputs() - 1)].data() + at};
        instance.render({inputs, outputs, n});
        // The host's main thread gets its turn between blocks, here on the same thread as the
        // audio.
        instance.idle();
    }
    return output;
}

// The host's main thread for one tick of the editor's clock.
constexpr uint32_t kEditorTickMilliseconds = 30;

// Opens the editor, plays the clicks, writes the picture and closes the editor again. Clicks are
// in the editor's pixels and are played in the order given.
bool drawEditor(AAXHostInstance& instance, const AAXHostOptions& options)
{
    if (instance.openEditor() != kAAXSuccess || !instance.gui()->headlessView()) {
        std::fprintf(stderr, "the plug-in shows no editor\n");
        return false;
    }
    // The view is asked for anew at each turn and not kept, so a view that has gone meanwhile is
    // skipped instead of used.
    auto runMainThread = [&instance] {
        instance.idle();
        if (AAX_IHeadlessView* view = instance.gui()->headlessView())
            view->AdvanceTime(kEditorTickMilliseconds);
    };
    // One tick before the first click, one after each click and one more at the end: three clicks
    // make five ticks, 150 milliseconds of the editor's time.
    runMainThread();
    for (const auto& [x, y] : options.clicks) {
        AAX_Point at;
        at.horz = float(x);
        at.vert = float(y);
        if (AAX_IHeadlessView* view = instance.gui()->headlessView()) {
            view->MouseDown(at, kAAXHeadlessLeftButton);
            // The release carries 0, since no button is held any more.
            view->MouseUp(at, 0);
        }
        runMainThread();
    }
    runMainThread();
    AAX_IHeadlessView* view = instance.gui()->headlessView();
    // The picture has to be taken while the editor is open; the result is kept so that the editor
    // is closed on failure too.
    const bool written = view && view->WritePNG(options.editorPath.c_str());
    instance.closeEditor();
    if (!written) {
        std::fprintf(stderr, "cannot write %s\n", options.editorPath.c_str());
        return false;
    }
    const AAX_Point size = instance.gui()->window().size;
    std::printf("%s  editor %.0f x %.0f\n", options.editorPath.c_str(), size.horz, size.vert);
    return true;
}

}  // namespace

// Returns 0 when all that was asked is written, 1 when loading, rendering or writing fails, and 2
// for arguments that cannot be used.
int main(int argc, char** argv)
{
    std::string error;
    const std::optional<AAXHostOptions> options = parseAAXHostOptions({argv + 1, argv + argc}, error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), kAAXHostUsage);
        return 2;
    }
    // Declared before the instance, and so destroyed after it: the plug-in's code must stay loaded
    // as long as an instance of it lives.
    std::unique_ptr<AAXPlugInLibrary> library = AAXPlugInLibrary::open(options->pluginPath, error);
    if (!library) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const AAXRecordedDescription description = recordDescription(library->getEffectDescriptions());
    if (description.result != kAAXSuccess || description.effects.empty()) {
        std::fprintf(stderr, "the plug-in describes no effect (result %d)\n", description.result);
        return 1;
    }
    AudioBuffer signal;
    // The rate and length options shape the test signal only; a WAV file brings its own rate,
    // which the instance is then given.
    if (options->inputPath.empty()) {
        signal = makeTestSignal(options->sampleRate, options->seconds);
    } else if (!readWavFile(options->inputPath, signal, error) || signal.numChannels() == 0) {
        std::fprintf(stderr, "cannot read %s: %s\n", options->inputPath.c_str(), error.c_str());
        return 1;
    }
    // Measured before the tail is added, so that the summary can tell the input's end from what
    // the plug-in sounds afterwards.
    const int endOfInput = endOfSound(signal);
    for (auto& channel : signal.channels)
        channel.resize(channel.size() + static_cast<std::size_t>(options->tailSeconds * signal.sampleRate), 0.0f);

    // Lives outside the block below, so the instance is gone before the file is written and its
    // audio remains.
    AudioBuffer output;
    {
        std::unique_ptr<AAXHostInstance> instance =
            AAXHostInstance::create(description.effects.front(), options->configuration, error);
        if (!instance) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        // The rate is set before the settings, the rendering and the editor, all of which then
        // meet an instance that knows it.
        instance->setSampleRate(static_cast<float>(signal.sampleRate));
        if (!applySettings(*instance, *options))
            return 1;
        // Comes after the settings, so the list shows the values as the plug-in took them.
        describe(description, *instance, options->configuration);
        if (!options->outputPath.empty())
            output = render(*instance, signal, options->blockSize);
        if (!options->editorPath.empty() && !drawEditor(*instance, *options))
            return 1;
    }
    if (options->outputPath.empty())
        return 0;
    if (!writeWavFile(options->outputPath, output, error)) {
        std::fprintf(stderr, "cannot write %s: %s\n", options->outputPath.c_str(), error.c_str());
        return 1;
    }
    std::printf("%s  %s\n", options->outputPath.c_str(), describe(summarise(output, endOfInput)).c_str());
    return 0;
}
