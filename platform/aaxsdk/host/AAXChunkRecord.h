// A chunk record as a host makes one: the header and room for `capacity`
// bytes of data in one block, with guard bytes behind it so that a test can
// see a plug-in write past the room it was given.
#pragma once

#include "AAX_SPlugInChunk.h"

#include <cstddef>
#include <span>
#include <vector>

class AAXChunkRecord {
public:
    static constexpr std::size_t kGuardBytes = 64;
    static constexpr std::byte kGuard{0xA5};

    AAXChunkRecord(AAX_CTypeID chunkId, std::size_t capacity);
    // A record holding `data`, as the host hands it to SetChunk.
    AAXChunkRecord(AAX_CTypeID chunkId, std::span<const std::byte> data);

    AAX_SPlugInChunk* get() { return header(); }
    // The data the header announces, within the record's room.
    std::vector<std::byte> data() const;
    bool guardIntact() const;

private:
    AAX_SPlugInChunk* header() { return reinterpret_cast<AAX_SPlugInChunk*>(block.data()); }
    const AAX_SPlugInChunk* header() const { return reinterpret_cast<const AAX_SPlugInChunk*>(block.data()); }

    std::size_t capacity;
    std::vector<std::max_align_t> block;
};
