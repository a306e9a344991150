/*
 * Loads a VST 2.4 plug-in and carries a host's calls to it through the effect's dispatcher and
 * processing functions. An instance is loaded and opened, then started, rendered through and
 * stopped, and the destructor closes the effect. Starting stores the sample rate and block size
 * and tells the plug-in the same values; rendering then cuts its input by that stored size. Calls
 * the other way arrive at the static callback, which finds its instance through the effect's user
 * field and answers from the same stored values.
 */
#include "HostedPlugin.h"

#include "VstStructures.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

std::string lowerCase(std::string text)
{
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The pointer arrays refer to the vectors' own storage, so the vectors must keep their size once
// the constructor has run.
template <typename Sample> struct BlockBuffers {
    std::vector<Sample> in[2], out[2];
    Sample* inputs[2];
    Sample* outputs[2];
    explicit BlockBuffers(int frames)
    {
        for (int c = 0; c < 2; ++c) {
            in[c].assign(frames, Sample(0));
            out[c].assign(frames, Sample(0));
            inputs[c] = in[c].data();
            outputs[c] = out[c].data();
        }
    }
};

template <typename Sample>
void renderBlocks(AEffect* effect, const AudioBuffer& input, AudioBuffer& output, int blockSize, int totalFrames,
                  const std::function<void(double)>& progress)
{
    BlockBuffers<Sample> buffers(blockSize);
    for (int at = 0; at < totalFrames; at += blockSize) {
        // The last block may be short: 1000 frames in blocks of 512 run as 512 and then 488.
        const int frames = std::min(blockSize, totalFrames - at);
        for (int c = 0; c < 2; ++c) {
            // A mono file feeds both inputs, as a host feeds a mono track into a stereo insert.
            const std::vector<float>& source = input.channels[std::min(c, input.numChannels() - 1)];
            for (int i = 0; i < frames; ++i)
                buffers.in[c][i] = at + i < input.numFrames() ? source[at + i] : 0.0f;
        }
        // The branch must be chosen at compile time, since the buffer pointers fit only one of the
        // two functions for a given Sample.
        if constexpr (sizeof(Sample) == sizeof(float))
            effect->processReplacing(effect, buffers.inputs, buffers.outputs, frames);
        else
            effect->processDoubleReplacing(effect, buffers.inputs, buffers.outputs, frames);
        for (int c = 0; c < 2; ++c) {
            for (int i = 0; i < frames; ++i)
                output.channels[c][at + i] = static_cast<float>(buffers.out[c][i]);
        }
        progress(static_cast<double>(at + frames) / totalFrames);
    }
}

}  // namespace

std::unique_ptr<HostedPlugin> HostedPlugin::load(const std::string& path, std::string& error)
{
    std::unique_ptr<VstPluginLibrary> library = VstPluginLibrary::open(path, error);
    if (!library)
        return nullptr;
    AEffect* effect = library->createEffect(&HostedPlugin::callback);
    // The magic number is checked before anything is called through the effect's function
    // pointers.
    if (!effect || effect->magic != kEffectMagic) {
        error = path + ": the plug-in made no effect";
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<HostedPlugin> plugin(new HostedPlugin(std::move(library), effect));
    // Sent after construction, so that a callback made while the plug-in opens already finds this
    // object in the user field.
    plugin->dispatch(effOpen);
    return plugin;
}

HostedPlugin::HostedPlugin(std::unique_ptr<VstPluginLibrary> library, AEffect* effect)
    : library(std::move(library)), effect(effect)
{
    effect->user = this;
}

HostedPlugin::~HostedPlugin()
{
    stop();
    // Members are destroyed after this body, so the library is still held while the plug-in
    // handles effClose.
    dispatch(effClose);
}

intptr_t HostedPlugin::callback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float)
{
    // A plug-in may call back while its effect is still being created. Without an effect or a user
    // pointer the version is still answered, but rate and block size come back as 0.
    const auto* host = effect ? static_cast<const HostedPlugin*>(effect->user) : nullptr;
    switch (opcode) {
    case audioMasterVersion:
        return kVstVersion;
    case audioMasterGetSampleRate:
        return host ? static_cast<intptr_t>(host->sampleRate) : 0;
    case audioMasterGetBlockSize:
        return host ? host->blockSize : 0;
    case audioMasterCanDo:
        // The answer is 1 for yes and -1 for no; 0 leaves every other question open.
        if (ptr && std::strcmp(static_cast<const char*>(ptr), "sizeWindow") == 0)
            return host && host->sizeWindow ? 1 : -1;
        return 0;
    case audioMasterSizeWindow:
        // The new width arrives in index and the height in value.
        return host && host->sizeWindow && host->sizeWindow(index, static_cast<int>(value)) ? 1 : 0;
    default:
        return 0;  // automation and edit gestures need no answer from a host without a song
    }
}

intptr_t HostedPlugin::dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
}

std::string HostedPlugin::text(int32_t opcode, int32_t index, std::size_t size)
{
    // More room than the ABI promises, for plug-ins that write beyond it.
    std::vector<char> buffer(size + 256, '\0');
    // The buffer starts zeroed, so a plug-in that writes nothing yields an empty string.
    dispatch(opcode, index, 0, buffer.data());
    buffer.back() = '\0';
    return buffer.data();
}

std::string HostedPlugin::effectName()
{
    return text(effGetEffectName, 0, kVstEffectNameSize);
}

std::string HostedPlugin::vendorString()
{
    return text(effGetVendorString, 0, kVstVendorStringSize);
}

std::string HostedPlugin::productString()
{
    return text(effGetProductString, 0, kVstProductStringSize);
}

int32_t HostedPlugin::vendorVersion()
{
    return static_cast<int32_t>(dispatch(effGetVendorVersion));
}

bool HostedPlugin::canProcessDouble() const
{
    return (effect->flags & effFlagsCanDoubleReplacing) != 0;
}

std::string HostedPlugin::parameterName(int index)
{
    return text(effGetParamName, index, kVstParameterNameSize);
}

std::string HostedPlugin::parameterDisplay(int index)
{
    return text(effGetParamDisplay, index, kVstParameterTextSize);
}

std::string HostedPlugin::parameterLabel(int index)
{
    return text(effGetParamLabel, index, kVstParameterTextSize);
}

std::optional<int> HostedPlugin::findParameter(const std::string& name)
{
    const std::string wanted = lowerCase(name);
    // Names are tried before numbers, so a parameter named "3" wins over the one at index 3.
    for (int index = 0; index < numParameters(); ++index) {
        const std::string own = lowerCase(parameterName(index));
        if (!own.empty() && own == wanted)
            return index;
    }
    // At most four digits are accepted, which keeps std::stoi within range; "-1" fails the digit
    // test.
    const bool isNumber = !wanted.empty() && wanted.size() <= 4 &&
                          std::all_of(wanted.begin(), wanted.end(), [](unsigned char c) { return std::isdigit(c); });
    if (isNumber) {
        const int index = std::stoi(wanted);
        if (index < numParameters())
            return index;
    }
    return std::nullopt;
}

std::vector<std::string> HostedPlugin::programNames()
{
    std::vector<std::string> names;
    // The plug-in is not asked for a count: the list ends at the first index it answers with 0.
    for (int32_t program = 0;; ++program) {
        std::vector<char> buffer(kVstProgramNameSize + 256, '\0');
        if (dispatch(effGetProgramNameIndexed, program, 0, buffer.data()) == 0)
            break;
        buffer.back() = '\0';
        names.emplace_back(buffer.data());
    }
    return names;
}

void HostedPlugin::start(double rate, int frames)
{
    // Both values are stored first, so that a plug-in asking for them during the calls below gets
    // the new ones.
    sampleRate = rate;
    blockSize = frames;
    dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(rate));
    dispatch(effSetBlockSize, 0, frames);
    dispatch(effMainsChanged, 0, 1);
    dispatch(effStartProcess);
    running = true;
}

AudioBuffer HostedPlugin::render(const AudioBuffer& input, bool doublePrecision,
                                 const std::function<void(double)>& progress)
{
    AudioBuffer output;
    output.sampleRate = sampleRate;
    const int totalFrames = input.numFrames();
    output.channels.assign(2, std::vector<float>(totalFrames, 0.0f));
    // Without channels there is no source to read from, so the silent buffer is returned and
    // progress is not called.
    if (input.numChannels() == 0 || totalFrames == 0)
        return output;
    // Callers check canProcessDouble() before asking for this path.
    if (doublePrecision)
        renderBlocks<double>(effect, input, output, blockSize, totalFrames, progress);
    else
        renderBlocks<float>(effect, input, output, blockSize, totalFrames, progress);
    return output;
}

void HostedPlugin::stop()
{
    // Makes a second call harmless, as when the destructor follows an explicit stop.
    if (!running)
        return;
    dispatch(effStopProcess);
    dispatch(effMainsChanged, 0, 0);
    running = false;
}
