// A chunk record: a header, then the data in the same block of memory.
#pragma once

#include "AAX.h"

#include <cstddef>

struct AAX_SPlugInChunk {
    int32_t fSize;      // bytes of data behind the header
    int32_t fCapacity;  // room for data behind the header, set by the host who made the record
    AAX_CTypeID fChunkID;
    int32_t fVersion;

    std::byte* Data() { return reinterpret_cast<std::byte*>(this + 1); }
    const std::byte* Data() const { return reinterpret_cast<const std::byte*>(this + 1); }
};
static_assert(sizeof(AAX_SPlugInChunk) == 16);

// True when the record has room for `size` bytes of data.
inline bool chunkHasRoomFor(const AAX_SPlugInChunk& chunk, uint32_t size)
{
    return chunk.fCapacity >= 0 && size <= static_cast<uint32_t>(chunk.fCapacity);
}

// True when the data the header announces is all inside the record.
inline bool chunkDataIsWhole(const AAX_SPlugInChunk& chunk)
{
    return chunk.fSize >= 0 && chunk.fSize <= chunk.fCapacity;
}
