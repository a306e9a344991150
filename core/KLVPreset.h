// One preset, and the bank of seventeen.
#pragma once

#include "KLVParameterTable.h"

#include <array>

inline constexpr int kNumPresets = 17;
inline constexpr int kPresetNameSize = 24;  // at most 23 characters and the terminating zero

struct KLVPreset {
    char name[kPresetNameSize];  // the bytes after a shorter name are zero
    float values[kNumParameters];
};
static_assert(sizeof(KLVPreset) == 56);

using KLVPresetBank = std::array<KLVPreset, kNumPresets>;
