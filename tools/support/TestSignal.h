#pragma once

#include "AudioBuffer.h"

// A few plucked strings and percussive hits in the first two seconds, then
// silence for the tail: stereo, at the given rate, `seconds` long.
AudioBuffer makeTestSignal(double sampleRate, double seconds);

// The frame after the last non-silent frame of the buffer.
int endOfSound(const AudioBuffer& buffer);
