// Memory for one field of an algorithm context, aligned for whatever a
// plug-in constructs in it (cache-line alignment covers every type it may
// place there), zero at first.
#pragma once

#include <cstddef>
#include <cstring>
#include <new>

class AAXFieldMemory {
public:
    static constexpr std::align_val_t kAlignment{64};

    explicit AAXFieldMemory(std::size_t size)
        : bytes(size), memory(::operator new(size ? size : 1, kAlignment))
    {
        std::memset(memory, 0, size ? size : 1);
    }
    ~AAXFieldMemory() { ::operator delete(memory, kAlignment); }
    AAXFieldMemory(const AAXFieldMemory&) = delete;
    AAXFieldMemory& operator=(const AAXFieldMemory&) = delete;

    void* get() const { return memory; }
    std::size_t size() const { return bytes; }

private:
    std::size_t bytes;
    void* memory;
};
