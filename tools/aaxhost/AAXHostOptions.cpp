/*
 * Turns the command line into an AAXHostOptions, or into nothing and a message. The parser walks
 * the arguments once: a word without leading dashes is the plug-in, and an option consumes the
 * word after it as its value. Small helpers convert numbers, points and layout names and refuse
 * what is malformed or out of range. Rules that concern several options together are checked after
 * the walk, so the order of the options does not matter to them.
 */
#include "AAXHostOptions.h"

#include <cstdlib>

namespace {

// Accepts a text that is a number from start to end and lies within both limits, which are
// included. On failure `value` keeps what it had.
bool readNumber(const std::string& text, double minimum, double maximum, double& value)
{
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    // Empty text needs its own test, because strtod then stops at the terminator as it does after
    // a good number. The range is tested as a negated "inside", so that NaN, for which every
    // comparison is false, is refused as well.
    if (text.empty() || *end != '\0' || !(parsed >= minimum && parsed <= maximum))
        return false;
    value = parsed;
    return true;
}

// "X,Y" with both inside a window.
std::optional<std::pair<double, double>> pointOf(const std::string& text)
{
    // Split at the first comma: "10,20" gives 10 and 20, while "10,20,30" fails because "20,30" is
    // not a number to its end.
    const std::size_t comma = text.find(',');
    double x = 0.0;
    double y = 0.0;
    if (comma == std::string::npos || !readNumber(text.substr(0, comma), 0.0, 32767.0, x) ||
        !readNumber(text.substr(comma + 1), 0.0, 32767.0, y))
        return std::nullopt;
    return std::pair{x, y};
}

// These numbers choose the plug-in's configuration and also index the layout names that the host
// prints, so both must change together.
std::optional<int> layoutOf(const std::string& name)
{
    if (name == "mono")
        return 0;
    if (name == "stereo")
        return 1;
    if (name == "mono-to-stereo")
        return 2;
    return std::nullopt;
}

}  // namespace

std::optional<AAXHostOptions> parseAAXHostOptions(const std::vector<std::string>& arguments, std::string& error)
{
    AAXHostOptions options;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string& argument = arguments[at];
        // True when the argument does not begin with two dashes. A word with a single dash
        // therefore counts as a plug-in path.
        if (argument.rfind("--", 0) != 0) {
            if (!options.pluginPath.empty()) {
                error = "one plug-in only: " + argument;
                return std::nullopt;
            }
            options.pluginPath = argument;
            continue;
        }
        if (at + 1 >= arguments.size()) {
            error = argument + " needs a value";
            return std::nullopt;
        }
        // Steps over the value, so the loop goes on at the next option. The value is taken as it
        // is, even if it begins with dashes itself.
        const std::string& value = arguments[++at];
        double number = 0.0;
        if (argument == "--input") {
            options.inputPath = value;
        } else if (argument == "--output") {
            options.outputPath = value;
        } else if (argument == "--editor") {
            options.editorPath = value;
        } else if (argument == "--click") {
            const auto point = pointOf(value);
            if (!point) {
                error = "--click needs X,Y: " + value;
                return std::nullopt;
            }
            options.clicks.push_back(*point);
        } else if (argument == "--layout") {
            const auto layout = layoutOf(value);
            if (!layout) {
                error = "no layout " + value;
                return std::nullopt;
            }
            options.configuration = *layout;
        } else if (argument == "--preset") {
            options.preset = value;
        } else if (argument == "--set") {
            // The first equals sign ends the name: "Mix=0.5" gives Mix and 0.5. Whether the
            // plug-in has such a parameter is found out later, when the settings are applied.
            const std::size_t equals = value.find('=');
            if (equals == std::string::npos || !readNumber(value.substr(equals + 1), 0.0, 1.0, number)) {
                error = "--set needs NAME=VALUE with a value in 0..1: " + value;
                return std::nullopt;
            }
            options.settings.emplace_back(value.substr(0, equals), number);
        } else if (argument == "--rate" && readNumber(value, 8000.0, 384000.0, number)) {
            options.sampleRate = number;
        } else if (argument == "--seconds" && readNumber(value, 0.01, 3600.0, number)) {
            options.seconds = number;
        } else if (argument == "--tail" && readNumber(value, 0.0, 3600.0, number)) {
            options.tailSeconds = number;
        } else if (argument == "--block" && readNumber(value, 1.0, 65536.0, number)) {
            // Fractions are cut off, 512.7 becoming 512; the minimum of 1 keeps the render loop
            // moving forward.
            options.blockSize = static_cast<int>(number);
        } else {
            // Unknown options arrive here, and so do numbers that the conditions above refused:
            // --rate 100 is below 8000 and is reported as "cannot use --rate 100".
            error = "cannot use " + argument + " " + value;
            return std::nullopt;
        }
    }
    if (options.pluginPath.empty() || (options.outputPath.empty() && options.editorPath.empty())) {
        error = "a plug-in and an output file or an editor image are needed";
        return std::nullopt;
    }
    // Without an editor the clicks would be dropped silently, so they are an error instead.
    if (options.editorPath.empty() && !options.clicks.empty()) {
        error = "--click is for the editor: --editor is missing";
        return std::nullopt;
    }
    return options;
}
