#pragma once

#include "AudioBuffer.h"

#include <string>

struct RenderSummary {
    double peakDb = -300.0;
    double rmsDb = -300.0;
    double tailSeconds = 0.0;  // after the input ends, while the output stays above -60 dB of its peak
};

RenderSummary summarise(const AudioBuffer& output, int endOfInput);

// "peak -3.1 dBFS  rms -22.4 dBFS  tail 2.35 s above -60 dB"
std::string describe(const RenderSummary& summary);
