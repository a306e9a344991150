/*
 * Turns the command line into HostOptions in one pass from left to right. A word without "--" is
 * the plug-in's path, --double stands alone, and any other option takes the next word as its
 * value, whatever that looks like. A repeated option replaces the earlier value, except --set,
 * which collects its settings in order. The first bad word ends the parse with a message; what
 * must be present is checked after the last word.
 */
#include "HostOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

// The whole text must be one finite number: "0.5x" stops before the terminator, "inf" fails the
// last test and "1e999" sets errno. Empty text is refused first because strtod would give 0 with
// `end` already at the terminator.
std::optional<double> parseNumber(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it, so an old error would refuse a
    // good number.
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A setting "Name=value" with a normalised value.
bool parseSetting(const std::string& text, HostOptions& options, std::string& error)
{
    // The first "=" splits the text, so "A=B=0.5" fails on the value "B=0.5". The name must not be
    // empty, but whether such a parameter exists is not checked here.
    const std::size_t equals = text.find('=');
    const std::optional<double> value =
        equals == std::string::npos ? std::nullopt : parseNumber(text.substr(equals + 1));
    if (equals == 0 || !value || *value < 0.0 || *value > 1.0) {
        error = "--set wants NAME=VALUE with a value from 0 to 1: " + text;
        return false;
    }
    options.settings.emplace_back(text.substr(0, equals), *value);
    return true;
}

// Both bounds are allowed, and `out` is written only on success.
bool parseBounded(const std::string& option, const std::string& text, double low, double high, double& out,
                  std::string& error)
{
    const std::optional<double> value = parseNumber(text);
    if (!value || *value < low || *value > high) {
        error = option + " wants a number from " + std::to_string(low) + " to " + std::to_string(high) + ": " + text;
        return false;
    }
    out = *value;
    return true;
}

}  // namespace

std::optional<HostOptions> parseHostOptions(const std::vector<std::string>& arguments, std::string& error)
{
    HostOptions options;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string& argument = arguments[at];
        if (argument == "--double") {
            options.doublePrecision = true;
            continue;
        }
        if (argument.rfind("--", 0) != 0) {
            if (!options.pluginPath.empty()) {
                error = "one plug-in at a time: " + argument;
                return std::nullopt;
            }
            options.pluginPath = argument;
            continue;
        }
        if (at + 1 >= arguments.size()) {
            error = argument + " wants a value";
            return std::nullopt;
        }
        // Steps past the value, so that the loop does not read it as an option or a path.
        const std::string& value = arguments[++at];
        double number = 0.0;
        bool ok = true;
        if (argument == "--input")
            options.inputPath = value;
        else if (argument == "--output")
            options.outputPath = value;
        else if (argument == "--output-folder")
            options.outputFolder = value;
        else if (argument == "--preset")
            options.preset = value;
        else if (argument == "--set")
            ok = parseSetting(value, options, error);
        else if (argument == "--rate")
            ok = parseBounded(argument, value, 8000.0, 384000.0, options.sampleRate, error);
        else if (argument == "--seconds")
            ok = parseBounded(argument, value, 0.001, 3600.0, options.seconds, error);
        else if (argument == "--tail")
            ok = parseBounded(argument, value, 0.0, 600.0, options.tailSeconds, error);
        else if (argument == "--block") {
            // Parsed as a double and then cut to whole frames: 512.9 gives 512. The lower bound of
            // 1 keeps the block from becoming 0.
            ok = parseBounded(argument, value, 1.0, 65536.0, number, error);
            options.blockSize = static_cast<int>(number);
        } else {
            error = "unknown option " + argument;
            ok = false;
        }
        if (!ok)
            return std::nullopt;
    }
    // Exactly one of the two outputs must be given: the comparison is true when both are empty and
    // when both are set.
    if (options.pluginPath.empty())
        error = "which plug-in?";
    else if (options.outputPath.empty() == options.outputFolder.empty())
        error = "either --output or --output-folder";
    // Success is judged by `error` alone, so the caller must pass it in empty; an old message
    // would make good arguments fail.
    return error.empty() ? std::optional<HostOptions>(options) : std::nullopt;
}
