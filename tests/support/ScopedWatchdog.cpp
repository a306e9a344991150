/*
 * A second thread waits for the destructor's word or the time limit, whichever comes first.
 */
#include "ScopedWatchdog.h"

#include <cstdio>
#include <cstdlib>

ScopedWatchdog::ScopedWatchdog(std::string what, std::chrono::seconds limit)
{
    watcher = std::thread([this, what = std::move(what), limit] {
        std::unique_lock lock(mutex);
        // The predicate also catches a finish that came before the wait began.
        if (finishedChanged.wait_for(lock, limit, [this] { return finished; }))
            return;
        std::fprintf(stderr, "%s: still not finished after %lld s; the test program ends here\n", what.c_str(),
                     static_cast<long long>(limit.count()));
        std::fflush(stderr);
        std::abort();
    });
}

ScopedWatchdog::~ScopedWatchdog()
{
    {
        std::lock_guard lock(mutex);
        finished = true;
    }
    finishedChanged.notify_one();
    // Joining keeps the mutex and condition alive until the watcher has left them.
    watcher.join();
}
