// The host's automation call allocates nothing: it may come on the audio
// thread. This program's operator new counts what the calling thread asks
// for while a test watches.
#include "AdapterFixture.h"

#include <cstdlib>
#include <new>

namespace {

thread_local bool tWatching = false;
thread_local int tAllocations = 0;

}  // namespace

void* operator new(std::size_t size)
{
    if (tWatching)
        ++tAllocations;
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace {

using AutomationAllocation = AdapterFixture;

TEST_F(AutomationAllocation, HostAutomationAllocatesNothing)
{
    instance->setParameter(0, 0.5f);  // anything done once, done before watching
    tWatching = true;
    for (int call = 0; call < 1000; ++call)
        instance->setParameter(call % 8, static_cast<float>(call % 101) / 100.0f);
    tWatching = false;
    EXPECT_EQ(tAllocations, 0);
}

}  // namespace
