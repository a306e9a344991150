// Reads the bank that an instance's chunk "All " holds, through a preset
// manager of its own, as another instance would restore it.
#pragma once

#include "AAXHostInstance.h"
#include "KLVPresetManager.h"

#include <gtest/gtest.h>

inline constexpr AAX_CTypeID kBankChunk = fourCharCode("All ");
inline constexpr int kTrailerSize = 8;

inline std::vector<std::byte> bankChunkOf(AAXHostInstance& instance)
{
    std::vector<std::byte> data;
    EXPECT_EQ(instance.getChunk(kBankChunk, data), kAAXSuccess);
    return data;
}

inline KLVPreset currentPresetOf(AAXHostInstance& instance)
{
    const std::vector<std::byte> chunk = bankChunkOf(instance);
    KLVPresetManager reader(nullptr);
    reader.setChunk(reinterpret_cast<const uint8_t*>(chunk.data()), static_cast<int>(chunk.size()) - kTrailerSize);
    return reader.workingBank[static_cast<std::size_t>(reader.currentPreset)];
}
