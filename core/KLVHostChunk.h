// The host chunk: an 8-byte prefix and the bank image.
#pragma once

#include "KLVPresetImage.h"

inline constexpr uint8_t kHostChunkPrefix[8] = {0x00, 0x00, 0x00, 0x02, 'n', 'R', 't', 'K'};
inline constexpr int kHostChunkPrefixSize = sizeof(kHostChunkPrefix);
inline constexpr int kHostChunkSize = kHostChunkPrefixSize + kBankImageSize;  // 7257
inline constexpr int kHostChunkBufferSize = 7513;

// A chunk must hold the prefix and a whole header before anything is read.
inline constexpr int kHostChunkMinSize = kHostChunkPrefixSize + static_cast<int>(sizeof(KLVPresetBlobHeader));
