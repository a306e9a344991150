// Renders the built-in test signal through the reverb with each factory
// preset, one WAV file per preset, and prints a summary line for each.
#include "KLVParameterTable.h"
#include "KLVTessaruneEffect.h"
#include "RenderSummary.h"
#include "TestSignal.h"
#include "WavFile.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Rate and length of the test signal; the effect is set to the same rate.
constexpr double kSampleRate = 48000.0;
constexpr double kSeconds = 8.0;
constexpr int kBlockSize = 512;

// Makes a file name that sorts by preset number: index 3 and "Big Hall (L)" give
// "03-Big-Hall-L-.wav".
std::string fileNameFor(int index, const char* presetName)
{
    char number[8];
    std::snprintf(number, sizeof number, "%02d-", index);
    std::string name = number;
    // A run of other characters becomes a single dash. The name already ends in the number's dash,
    // so back() is valid at the first character and no second dash follows the number.
    for (const char* c = presetName; *c; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
        else if (name.back() != '-')
            name += '-';
    }
    return name + ".wav";
}

// Needs an input of two channels, and an effect that is already set up and reset.
AudioBuffer render(KLVTessaruneEffect& effect, const AudioBuffer& input)
{
    // Copied for its rate and shape; the effect is handed every frame of it to overwrite, block by
    // block.
    AudioBuffer output = input;
    for (int at = 0; at < input.numFrames(); at += kBlockSize) {
        const int n = std::min(kBlockSize, input.numFrames() - at);
        // processFloat() takes pointers to non-const samples, hence the cast. The input is
        // rendered again for the next preset, so it must come back unchanged.
        float* inputs[2] = {const_cast<float*>(input.channels[0].data()) + at,
                            const_cast<float*>(input.channels[1].data()) + at};
        float* outputs[2] = {output.channels[0].data() + at, output.channels[1].data() + at};
        effect.processFloat(inputs, outputs, n);
    }
    return output;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "cannot create %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }

    // One signal serves all presets, so the summaries can be compared with each other.
    const AudioBuffer input = makeTestSignal(kSampleRate, kSeconds);
    const int endOfInput = endOfSound(input);
    for (int preset = 0; preset < kNumFactoryPresets; ++preset) {
        char name[24];
        double values[kNumParameters];
        getFactoryPreset(0, preset, values, name);

        // A new effect for each preset, so that no reverb tail or parameter of the previous one
        // reaches the next file.
        KLVTessaruneEffect effect;
        effect.setSampleRate(kSampleRate);
        for (int i = 0; i < kNumParameters; ++i)
            effect.setParameter(i, values[i]);
        effect.reset();  // as a host's resume does: start silent, glides at their targets

        const AudioBuffer output = render(effect, input);
        const std::filesystem::path path = folder / fileNameFor(preset, name);
        std::string message;
        // The first file that cannot be written ends the run; those of the earlier presets stay.
        if (!writeWavFile(path, output, message)) {
            std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), message.c_str());
            return 1;
        }
        std::printf("%-32s %s\n", path.c_str(), describe(summarise(output, endOfInput)).c_str());
    }
    return 0;
}
