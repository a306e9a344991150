/*
 * Measures a rendered buffer: one pass over the samples gives peak and RMS for all channels
 * together, a backward scan of each channel gives the tail, and describe puts the three figures on
 * one line.
 */
#include "RenderSummary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Silence has no logarithm, so it gets the floor of -300 dB; a level of 0.5 gives about -6.0.
double toDb(double level)
{
    return level > 0.0 ? 20.0 * std::log10(level) : -300.0;
}

}  // namespace

RenderSummary summarise(const AudioBuffer& output, int endOfInput)
{
    RenderSummary summary;
    double peak = 0.0;
    double sumOfSquares = 0.0;
    for (const auto& channel : output.channels) {
        for (float x : channel) {
            peak = std::max(peak, static_cast<double>(std::fabs(x)));
            sumOfSquares += static_cast<double>(x) * x;
        }
    }
    const double count = static_cast<double>(output.numFrames()) * output.numChannels();
    summary.peakDb = toDb(peak);
    summary.rmsDb = count > 0 ? toDb(std::sqrt(sumOfSquares / count)) : -300.0;

    const double threshold = peak * 0.001;  // -60 dB
    int lastAbove = 0;
    for (const auto& channel : output.channels) {
        for (int i = static_cast<int>(channel.size()); i > lastAbove; --i) {
            // In a silent buffer the threshold is 0 and every sample would meet it, hence the
            // second test.
            if (std::fabs(channel[i - 1]) >= threshold && threshold > 0.0) {
                lastAbove = i;
                break;
            }
        }
    }
    // lastAbove is one past the last loud frame: 96000 with the input ending at 48000 gives 1.0 s
    // at 48 kHz.
    summary.tailSeconds = std::max(0, lastAbove - endOfInput) / output.sampleRate;
    return summary;
}

std::string describe(const RenderSummary& summary)
{
    char text[128];
    std::snprintf(text, sizeof text, "peak %6.1f dBFS  rms %6.1f dBFS  tail %5.2f s above -60 dB", summary.peakDb,
                  summary.rmsDb, summary.tailSeconds);
    return text;
}
