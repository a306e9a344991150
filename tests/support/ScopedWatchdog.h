// Ends the test program when a step that must not block has not finished
// within a generous limit: a test of something that would otherwise wait for
// ever (a FIFO's open) fails instead of holding up the run.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class ScopedWatchdog {
public:
    explicit ScopedWatchdog(std::string what, std::chrono::seconds limit = std::chrono::seconds(20));
    // The step has finished: the watchdog stands down.
    ~ScopedWatchdog();
    ScopedWatchdog(const ScopedWatchdog&) = delete;
    ScopedWatchdog& operator=(const ScopedWatchdog&) = delete;

private:
    std::mutex mutex;
    std::condition_variable finishedChanged;
    bool finished = false;
    std::thread watcher;
};
