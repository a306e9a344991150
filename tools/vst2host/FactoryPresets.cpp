/*
 * Finds a factory preset by walking the parameter table in number order, and makes a file name
 * from a preset.
 */
#include "FactoryPresets.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <strings.h>

namespace {

FactoryPreset factoryPreset(int number)
{
    FactoryPreset preset{number, {}, {}};
    char name[64] = {};
    getFactoryPreset(0, number, preset.values, name);
    preset.name = name;
    return preset;
}

}  // namespace

std::optional<FactoryPreset> findFactoryPreset(const std::string& nameOrNumber)
{
    for (int number = 0; number < kNumFactoryPresets; ++number) {
        FactoryPreset preset = factoryPreset(number);
        // Numbers must match as written without padding: "3" finds preset 3, "03" does not.
        if (strcasecmp(preset.name.c_str(), nameOrNumber.c_str()) == 0 || std::to_string(number) == nameOrNumber)
            return preset;
    }
    return std::nullopt;
}

std::string presetFileName(const FactoryPreset& preset)
{
    char number[8];
    std::snprintf(number, sizeof number, "%02d-", preset.number);
    std::string name = number;
    // Unsigned, because isalnum is undefined for negative values.
    for (unsigned char c : preset.name) {
        // A run of other characters gives one dash: "Low & Dark" becomes "Low-Dark". The number's
        // own dash means that back() has a character to read.
        if (std::isalnum(c))
            name += static_cast<char>(c);
        else if (name.back() != '-')
            name += '-';
    }
    if (name.back() == '-')
        name.pop_back();
    return name + ".wav";
}
