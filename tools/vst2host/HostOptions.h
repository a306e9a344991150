// What the command-line host is asked to do, read from its arguments.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct HostOptions {
    std::string pluginPath;
    std::string inputPath;   // empty: the built-in test signal
    std::string outputPath;  // a WAV file
    std::string outputFolder;  // or a folder in which the file is named after the preset
    std::string preset;      // a factory preset by name or number; empty: none
    std::vector<std::pair<std::string, double>> settings;  // --set Name=value, in order
    double sampleRate = 48000.0;  // of the test signal
    double seconds = 8.0;         // of the test signal
    double tailSeconds = 0.0;     // of silence rendered after the input
    int blockSize = 512;
    bool doublePrecision = false;
};

inline const char* const kHostUsage =
    "usage: klv-vst-host PLUGIN.so [--input IN.wav] (--output OUT.wav | --output-folder DIR)\n"
    "                    [--preset NAME|NUMBER] [--set NAME=VALUE]... [--double] [--block FRAMES]\n"
    "                    [--rate HZ] [--seconds S] [--tail S]\n";

// The options, or nothing with the reason in `error`.
std::optional<HostOptions> parseHostOptions(const std::vector<std::string>& arguments, std::string& error);
