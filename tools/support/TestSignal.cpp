/*
 * Builds a repeatable stereo signal by adding noise bursts and plucked tones to a silent buffer,
 * and finds where the sound in a buffer ends. The hits and plucks draw in turn from one noise
 * source, so changing the order or length of one changes the noise of those after it. They add to
 * the samples already there, so they may overlap, and they stop at the end of the buffer.
 */
#include "TestSignal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// A small deterministic noise source, so that every run renders the same file.
class Noise {
public:
    double next()
    {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The top 53 bits fit a double exactly; dividing by 2^53 and scaling gives -1 up to, but
        // not including, 1.
        return static_cast<double>(state >> 11) / 9007199254740992.0 * 2.0 - 1.0;
    }

private:
    uint64_t state = 0x5EED;
};

// Karplus-Strong: a burst of noise circulating in a short averaging loop.
void addPluck(AudioBuffer& buffer, Noise& noise, double startSeconds, double frequency, double pan, double level)
{
    const int start = static_cast<int>(startSeconds * buffer.sampleRate);
    // The pitch is rounded to whole samples: 220 Hz at 48000 gives 218. Two is the least that
    // leaves the averaging a neighbour.
    const int period = std::max(2, static_cast<int>(buffer.sampleRate / frequency + 0.5));
    std::vector<double> loop(period);
    double mean = 0.0;
    for (auto& x : loop) {
        x = noise.next();
        mean += x / period;
    }
    // The averaging loop keeps DC for the whole note; start without any.
    for (auto& x : loop)
        x -= mean;
    // Negative when the note would start after the end of the buffer; the loop below then writes
    // nothing.
    const int length = std::min(buffer.numFrames() - start, static_cast<int>(1.5 * buffer.sampleRate));
    const int fade = static_cast<int>(0.1 * buffer.sampleRate);  // the string is damped, not cut
    for (int i = 0; i < length; ++i) {
        const int at = i % period;
        const double out = loop[at] * std::min(1.0, static_cast<double>(length - i) / fade);
        // Averaging with the next sample dulls the tone as it rings, and 0.996 makes it die away.
        // The slot is overwritten only after `out` has read it.
        loop[at] = 0.996 * 0.5 * (loop[at] + loop[(at + 1) % period]);
        // A pan of -0.3 gives gains of 1.3 on the left and 0.7 on the right.
        buffer.channels[0][start + i] += static_cast<float>(out * level * (1.0 - pan));
        buffer.channels[1][start + i] += static_cast<float>(out * level * (1.0 + pan));
    }
}

// A noise burst with a fast exponential decay, like a rim shot.
void addHit(AudioBuffer& buffer, Noise& noise, double startSeconds, double decaySeconds, double level)
{
    const int start = static_cast<int>(startSeconds * buffer.sampleRate);
    const int length = std::min(buffer.numFrames() - start, static_cast<int>(8.0 * decaySeconds * buffer.sampleRate));
    // The factor per frame that brings the envelope to 1/e after decaySeconds; the eight decay
    // times rendered end near 0.0003 of the level.
    const double decay = std::exp(-1.0 / (decaySeconds * buffer.sampleRate));
    double envelope = level;
    for (int i = 0; i < length; ++i, envelope *= decay) {
        buffer.channels[0][start + i] += static_cast<float>(noise.next() * envelope);
        buffer.channels[1][start + i] += static_cast<float>(noise.next() * envelope);
    }
}

}  // namespace

AudioBuffer makeTestSignal(double sampleRate, double seconds)
{
    AudioBuffer buffer;
    buffer.sampleRate = sampleRate;
    buffer.channels.assign(2, std::vector<float>(static_cast<std::size_t>(sampleRate * seconds), 0.0f));
    Noise noise;
    addHit(buffer, noise, 0.05, 0.012, 0.7);
    addPluck(buffer, noise, 0.30, 220.0, -0.3, 0.35);
    addPluck(buffer, noise, 0.65, 329.63, 0.3, 0.3);
    addHit(buffer, noise, 0.95, 0.006, 0.5);
    addPluck(buffer, noise, 1.10, 146.83, 0.0, 0.35);
    addHit(buffer, noise, 1.30, 0.02, 0.4);
    return buffer;
}

int endOfSound(const AudioBuffer& buffer)
{
    int end = 0;
    for (const auto& channel : buffer.channels) {
        // Each channel is searched only beyond the end found so far. The test is for exact zero,
        // so the faintest sample counts; a silent buffer gives 0.
        for (int i = static_cast<int>(channel.size()); i > end; --i) {
            if (channel[i - 1] != 0.0f) {
                end = i;
                break;
            }
        }
    }
    return end;
}
