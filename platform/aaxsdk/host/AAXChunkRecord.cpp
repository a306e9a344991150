#include "AAXChunkRecord.h"

#include <algorithm>
#include <cstring>
#include <new>

AAXChunkRecord::AAXChunkRecord(AAX_CTypeID chunkId, std::size_t capacity)
    : capacity(capacity),
      block((sizeof(AAX_SPlugInChunk) + capacity + kGuardBytes + sizeof(std::max_align_t) - 1) /
            sizeof(std::max_align_t))
{
    std::byte* bytes = reinterpret_cast<std::byte*>(block.data());
    std::fill(bytes, bytes + block.size() * sizeof(std::max_align_t), kGuard);
    AAX_SPlugInChunk* chunk = new (bytes) AAX_SPlugInChunk{};
    chunk->fSize = 0;
    chunk->fCapacity = static_cast<int32_t>(capacity);
    chunk->fChunkID = chunkId;
    chunk->fVersion = 1;
}

AAXChunkRecord::AAXChunkRecord(AAX_CTypeID chunkId, std::span<const std::byte> data)
    : AAXChunkRecord(chunkId, data.size())
{
    std::copy(data.begin(), data.end(), header()->Data());
    header()->fSize = static_cast<int32_t>(data.size());
}

std::vector<std::byte> AAXChunkRecord::data() const
{
    const std::size_t size = std::min<std::size_t>(capacity, std::max(0, header()->fSize));
    return {header()->Data(), header()->Data() + size};
}

bool AAXChunkRecord::guardIntact() const
{
    const std::byte* guard = header()->Data() + capacity;
    return std::all_of(guard, guard + kGuardBytes, [](std::byte b) { return b == kGuard; });
}
