// The product's factory presets, for the host to apply by name or number.
// A plug-in that keeps its presets in one program held as chunks offers no
// host call to recall them; their values come from the parameter table the
// plug-in is built from.
#pragma once

#include "KLVParameterTable.h"

#include <optional>
#include <string>

struct FactoryPreset {
    int number;
    std::string name;
    double values[kNumParameters];
};

// "Low & Dark", "low & dark" or "3"; the first preset of that name.
std::optional<FactoryPreset> findFactoryPreset(const std::string& nameOrNumber);

// "03-Low-Dark.wav": the number, then the name's letters and digits.
std::string presetFileName(const FactoryPreset& preset);
