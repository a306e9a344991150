// Audio for the AAX tests: noise, and blocks rendered through a host instance.
#pragma once

#include "AAXHostInstance.h"

#include <algorithm>
#include <random>
#include <vector>

using Channels = std::vector<std::vector<float>>;

// The same arguments give the same samples again. Channels are filled one after another from a
// single generator, so they differ from each other, while channel 0 is the same for one channel or
// two.
inline Channels noiseChannels(int numChannels, int numSamples, unsigned seed, float level = 0.5f)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> sample(-level, level);
    Channels channels(static_cast<std::size_t>(numChannels), std::vector<float>(static_cast<std::size_t>(numSamples)));
    for (auto& channel : channels)
        for (float& s : channel)
            s = sample(random);
    return channels;
}

// Renders `input` (the instance's input channels) in blocks; returns the outputs.
inline Channels renderThrough(AAXHostInstance& instance, const Channels& input, int blockSize)
{
    // The first channel sets the length, so there must be at least one channel and the others must
    // be no shorter.
    const int numSamples = static_cast<int>(input.front().size());
    Channels output(static_cast<std::size_t>(instance.numOutputs()),
                    std::vector<float>(static_cast<std::size_t>(numSamples)));
    // The last block takes what is left: 600 samples in blocks of 256 give 256, 256 and 88. The
    // pointers are built anew for each block, moved on by the samples already rendered.
    for (int at = 0; at < numSamples; at += blockSize) {
        const int n = std::min(blockSize, numSamples - at);
        std::vector<const float*> inputs;
        std::vector<float*> outputs;
        for (const auto& channel : input)
            inputs.push_back(channel.data() + at);
        for (auto& channel : output)
            outputs.push_back(channel.data() + at);
        instance.render({inputs.data(), outputs.data(), n});
    }
    return output;
}

// The largest magnitude, so -0.5 counts as 0.5; an empty channel gives 0.
inline float peakOf(const std::vector<float>& channel)
{
    float peak = 0.0f;
    for (float s : channel)
        peak = std::max(peak, std::abs(s));
    return peak;
}
