// Turns the wall-clock time between two idle calls of a windowed platform
// into milliseconds for the timers' clock. A host that stalls (a modal dialog
// of its own, a long save) must not make the timers fire a burst of ticks
// when it comes back, so one call moves the clock by a bounded amount; the
// time beyond it is dropped, not owed.
#pragma once

#include <chrono>
#include <cstdint>

namespace VSTGUI {

class WallClockDriver {
public:
    using Clock = std::chrono::steady_clock;

    explicit WallClockDriver(uint32_t maxStepMilliseconds, Clock::time_point start = Clock::now())
        : maxStep(maxStepMilliseconds), last(start)
    {
    }

    // The whole milliseconds passed since the last call, at most the bound.
    // A fraction of a millisecond is kept for the next call, so that a host
    // idling every 33.3 ms moves the clock by 33.3 ms a call on average.
    uint64_t elapsed(Clock::time_point now)
    {
        if (now <= last)
            return 0;
        const auto passed = std::chrono::duration_cast<std::chrono::milliseconds>(now - last);
        if (passed.count() > maxStep) {
            last = now;
            return maxStep;
        }
        last += passed;
        return uint64_t(passed.count());
    }

private:
    int64_t maxStep;
    Clock::time_point last;
};

}  // namespace VSTGUI
