/*
 * Checks how the render tool's command line becomes a HostOptions value, and how factory presets
 * are looked up and turned into file names. The parser takes the argument list and an error
 * string: it answers either the filled options or an empty optional with a message. Preset lookup
 * also answers an optional, empty when nothing matches, and presetFileName works on the preset it
 * found. None of these tests loads a plug-in or touches a file.
 */
#include "FactoryPresets.h"
#include "HostOptions.h"

#include <gtest/gtest.h>

namespace {

TEST(HostOptions, ReadsEveryOption)
{
    std::string error;
    const std::optional<HostOptions> options =
        parseHostOptions({"plugin.so", "--input", "in.wav", "--output", "out.wav", "--preset", "Bright", "--set",
                          "Decay=0.75", "--set", "mix=0", "--double", "--block", "64", "--rate", "96000",
                          "--seconds", "2.5", "--tail", "1"},
                         error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->pluginPath, "plugin.so");
    EXPECT_EQ(options->inputPath, "in.wav");
    EXPECT_EQ(options->outputPath, "out.wav");
    EXPECT_EQ(options->preset, "Bright");
    // Settings keep the order and the spelling of the command line: "mix" stays lower case here,
    // as the parser does not match names against a plug-in's parameters.
    EXPECT_EQ(options->settings, (std::vector<std::pair<std::string, double>>{{"Decay", 0.75}, {"mix", 0.0}}));
    EXPECT_TRUE(options->doublePrecision);
    EXPECT_EQ(options->blockSize, 64);
    EXPECT_EQ(options->sampleRate, 96000.0);
    EXPECT_EQ(options->seconds, 2.5);
    EXPECT_EQ(options->tailSeconds, 1.0);
}

TEST(HostOptions, RefusesWhatItCannotRun)
{
    // Each list breaks one rule, among them a missing plug-in or output, both kinds of output at
    // once, a second plug-in, an option without its value, a setting outside 0 to 1 or not a
    // number, and an unknown option.
    const std::vector<std::vector<std::string>> refused = {
        {},
        {"--output", "out.wav"},
        {"plugin.so"},
        {"plugin.so", "--output", "a.wav", "--output-folder", "demo"},
        {"plugin.so", "other.so", "--output", "a.wav"},
        {"plugin.so", "--output"},
        {"plugin.so", "--output", "a.wav", "--set", "Decay"},
        {"plugin.so", "--output", "a.wav", "--set", "=0.5"},
        {"plugin.so", "--output", "a.wav", "--set", "Decay=1.5"},
        {"plugin.so", "--output", "a.wav", "--set", "Decay=nan"},
        {"plugin.so", "--output", "a.wav", "--block", "0"},
        {"plugin.so", "--output", "a.wav", "--rate", "fast"},
        {"plugin.so", "--output", "a.wav", "--loud"},
    };
    for (const auto& arguments : refused) {
        std::string error;
        EXPECT_FALSE(parseHostOptions(arguments, error)) << testing::PrintToString(arguments);
        // A refusal must also say why, as the message is all that the caller has to show.
        EXPECT_FALSE(error.empty());
    }
}

TEST(FactoryPresets, FoundByNameInAnyCaseOrByNumber)
{
    const std::optional<FactoryPreset> byName = findFactoryPreset("low & dark");
    ASSERT_TRUE(byName);
    EXPECT_EQ(byName->number, 3);
    EXPECT_EQ(byName->name, "Low & Dark");
    EXPECT_EQ(byName->values[2], 0.6);
    EXPECT_EQ(findFactoryPreset("16")->name, "Init");
    // Several presets share this name (12 and 16 as well), and the search by name answers number
    // 6. The others can be reached only by number.
    EXPECT_EQ(findFactoryPreset("Init")->number, 6);
    EXPECT_FALSE(findFactoryPreset("17"));
    EXPECT_FALSE(findFactoryPreset("Cathedral"));
}

TEST(FactoryPresets, FileNamesKeepLettersAndDigits)
{
    // The number is padded to two digits, and the run " & " shrinks to a single dash. The number
    // also keeps presets of the same name apart, as with 12-Init.
    EXPECT_EQ(presetFileName(*findFactoryPreset("3")), "03-Low-Dark.wav");
    EXPECT_EQ(presetFileName(*findFactoryPreset("4")), "04-Almost-reverb.wav");
    EXPECT_EQ(presetFileName(*findFactoryPreset("12")), "12-Init.wav");
}

}  // namespace
