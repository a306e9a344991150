// What the command-line AAX host is asked to do, read from its arguments.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct AAXHostOptions {
    std::string pluginPath;
    std::string inputPath;  // empty: the built-in test signal
    std::string outputPath;  // empty: no audio is rendered
    std::string editorPath;  // a PNG file of the editor; empty: none
    std::vector<std::pair<double, double>> clicks;  // --click X,Y on the editor, in order
    int configuration = 1;  // 0 mono, 1 stereo, 2 mono to stereo
    std::string preset;     // a factory preset by name or number; empty: none
    std::vector<std::pair<std::string, double>> settings;  // --set Name=value, in order
    double sampleRate = 48000.0;  // of the test signal
    double seconds = 8.0;         // of the test signal
    double tailSeconds = 0.0;
    int blockSize = 512;
};

inline const char* const kAAXHostUsage =
    "usage: klv-aax-host PLUGIN.so [--input IN.wav] [--output OUT.wav] [--layout mono|stereo|mono-to-stereo]\n"
    "                    [--preset NAME|NUMBER] [--set NAME=VALUE]... [--block FRAMES]\n"
    "                    [--rate HZ] [--seconds S] [--tail S]\n"
    "                    [--editor OUT.png [--click X,Y]...]\n"
    "  --editor draws the editor, opened headless, into a PNG file, after a left\n"
    "  click at each point X,Y of its pixels; an output file, an editor or both.\n";

// The options, or nothing with the reason in `error`.
std::optional<AAXHostOptions> parseAAXHostOptions(const std::vector<std::string>& arguments, std::string& error);
