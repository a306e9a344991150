// What the command-line AAX host is asked to do, read from its arguments.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct AAXHostOptions {
    std::string pluginPath;
    std::string inputPath;  // empty: the built-in test signal
    std::string outputPath;
    int configuration = 1;  // 0 mono, 1 stereo, 2 mono to stereo
    std::string preset;     // a factory preset by name or number; empty: none
    std::vector<std::pair<std::string, double>> settings;  // --set Name=value, in order
    double sampleRate = 48000.0;  // of the test signal
    double seconds = 8.0;         // of the test signal
    double tailSeconds = 0.0;
    int blockSize = 512;
};

inline const char* const kAAXHostUsage =
    "usage: klv-aax-host PLUGIN.so [--input IN.wav] --output OUT.wav [--layout mono|stereo|mono-to-stereo]\n"
    "                    [--preset NAME|NUMBER] [--set NAME=VALUE]... [--block FRAMES]\n"
    "                    [--rate HZ] [--seconds S] [--tail S]\n";

// The options, or nothing with the reason in `error`.
std::optional<AAXHostOptions> parseAAXHostOptions(const std::vector<std::string>& arguments, std::string& error);
