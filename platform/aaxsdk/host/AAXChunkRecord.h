// A chunk record as a host makes one: the header and the data in one block.
// A record made for GetChunk has guard bytes behind its room, so that a test
// sees a plug-in write past it; a record handed to SetChunk ends right
// behind its data, so that a read past it is a read outside the block.
#pragma once

#include "AAX_SPlugInChunk.h"

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

class AAXChunkRecord {
public:
    static constexpr std::size_t kGuardBytes = 64;
    static constexpr std::byte kGuard{0xA5};

    // Room for `capacity` bytes, for GetChunk.
    AAXChunkRecord(AAX_CTypeID chunkId, std::size_t capacity);
    // A record holding `data`, for SetChunk.
    AAXChunkRecord(AAX_CTypeID chunkId, std::span<const std::byte> data);

    AAX_SPlugInChunk* get() { return reinterpret_cast<AAX_SPlugInChunk*>(block.get()); }
    // The data the header announces, within the record's room.
    std::vector<std::byte> data() const;
    bool guardIntact() const;

private:
    AAXChunkRecord(AAX_CTypeID chunkId, std::size_t capacity, std::size_t guardBytes);
    const AAX_SPlugInChunk* header() const { return reinterpret_cast<const AAX_SPlugInChunk*>(block.get()); }

    std::size_t capacity;
    std::size_t guardBytes;
    std::unique_ptr<std::byte[]> block;  // new[] aligns it for the header
};
