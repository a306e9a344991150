#pragma once

#include "AudioBuffer.h"

#include <string>

// Writes the buffer as a 32-bit float WAV file; answers false with a message
// in `error` when the file cannot be written.
bool writeWavFile(const std::string& path, const AudioBuffer& buffer, std::string& error);

// Reads a WAV file (any sample format libsndfile knows) into `buffer`;
// answers false with a message in `error` when it cannot.
bool readWavFile(const std::string& path, AudioBuffer& buffer, std::string& error);
