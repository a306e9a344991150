/*
 * Builds a chunk record in a single allocation and reads back what a plug-in left there. The
 * public constructors delegate to the private one, which fills the block and then places the
 * header.
 */
#include "AAXChunkRecord.h"

#include <algorithm>
#include <new>

AAXChunkRecord::AAXChunkRecord(AAX_CTypeID chunkId, std::size_t capacity, std::size_t guardBytes)
    : capacity(capacity), guardBytes(guardBytes),
      block(new std::byte[sizeof(AAX_SPlugInChunk) + capacity + guardBytes])
{
    // The fill comes first because the header then overwrites the front. Unwritten data room
    // therefore reads as the guard value, not zero.
    std::fill(block.get(), block.get() + sizeof(AAX_SPlugInChunk) + capacity + guardBytes, kGuard);
    AAX_SPlugInChunk* chunk = new (block.get()) AAX_SPlugInChunk{};
    chunk->fCapacity = static_cast<int32_t>(capacity);
    chunk->fChunkID = chunkId;
    chunk->fVersion = 1;
}

AAXChunkRecord::AAXChunkRecord(AAX_CTypeID chunkId, std::size_t capacity)
    : AAXChunkRecord(chunkId, capacity, kGuardBytes)
{
}

AAXChunkRecord::AAXChunkRecord(AAX_CTypeID chunkId, std::span<const std::byte> data)
    : AAXChunkRecord(chunkId, data.size(), 0)
{
    std::copy(data.begin(), data.end(), get()->Data());
    get()->fSize = static_cast<int32_t>(data.size());
}

std::vector<std::byte> AAXChunkRecord::data() const
{
    // Clamped both ways: with room for 40, a size of -1 gives no bytes and 100 gives 40.
    const std::size_t size = std::min<std::size_t>(capacity, static_cast<std::size_t>(std::max(0, header()->fSize)));
    return {header()->Data(), header()->Data() + size};
}

bool AAXChunkRecord::guardIntact() const
{
    const std::byte* guard = header()->Data() + capacity;
    return std::all_of(guard, guard + guardBytes, [](std::byte b) { return b == kGuard; });
}
