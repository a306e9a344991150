/*
 * Runs repeating timers on a millisecond clock that moves only when advance is called. start puts
 * a timer on a shared list, advance fires whatever falls due in order of time, and each fire sets
 * the next due time and notifies the target. The list holds plain pointers without a lock, so a
 * timer leaves it on destruction and all calls belong on one thread.
 */
#include "CVSTGUITimer.h"

#include "TimerClock.h"

#include <algorithm>
#include <vector>

namespace VSTGUI {

const IdStringPtr CVSTGUITimer::kMsgTimer = "timer fired";

namespace {

std::vector<CVSTGUITimer*>& runningTimers()
{
    static std::vector<CVSTGUITimer*> timers;
    return timers;
}

uint64_t& clockTime()
{
    static uint64_t time = 0;
    return time;
}

}  // namespace

uint64_t TimerClock::now()
{
    return clockTime();
}

void TimerClock::schedule(CVSTGUITimer* timer)
{
    auto& timers = runningTimers();
    if (std::find(timers.begin(), timers.end(), timer) == timers.end())
        timers.push_back(timer);
}

void TimerClock::unschedule(CVSTGUITimer* timer)
{
    std::erase(runningTimers(), timer);
}

void TimerClock::advance(uint64_t milliseconds)
{
    const uint64_t end = clockTime() + milliseconds;
    for (;;) {
        // Timers may start, stop or delete timers while they fire, so the
        // next one is looked up afresh each time.
        CVSTGUITimer* next = nullptr;
        for (CVSTGUITimer* timer : runningTimers()) {
            // Advancing from 0 by 25 fires a 10 ms timer at 10 and 20; 30 lies past the end. Equal
            // due times go to the timer earlier in the list.
            if (timer->getDueTime() <= end && (!next || timer->getDueTime() < next->getDueTime()))
                next = timer;
        }
        if (!next)
            break;
        // An overdue timer must not turn the clock back.
        clockTime() = std::max(clockTime(), next->getDueTime());
        next->fire(clockTime());
    }
    clockTime() = end;
}

// An interval of at least 1 keeps advance finite: with 0 a timer would stay due at the same moment
// and the loop would never end.
CVSTGUITimer::CVSTGUITimer(CBaseObject* target, uint32_t fireTime, bool doStart)
    : target(target), fireTime(std::max<uint32_t>(fireTime, 1))
{
    if (doStart)
        start();
}

CVSTGUITimer::~CVSTGUITimer()
{
    stop();
}

bool CVSTGUITimer::start()
{
    if (running)
        return false;
    running = true;
    dueTime = TimerClock::now() + fireTime;
    TimerClock::schedule(this);
    return true;
}

bool CVSTGUITimer::stop()
{
    if (!running)
        return false;
    running = false;
    TimerClock::unschedule(this);
    return true;
}

bool CVSTGUITimer::setFireTime(uint32_t milliseconds)
{
    fireTime = std::max<uint32_t>(milliseconds, 1);
    if (running)
        dueTime = TimerClock::now() + fireTime;
    return true;
}

void CVSTGUITimer::fire(uint64_t now)
{
    // Set before the target is told, so that a setFireTime or restart made in notify is not
    // overwritten.
    dueTime = now + fireTime;
    // Keeps the timer alive through the call if the target releases it there.
    remember();
    if (target)
        target->notify(this, kMsgTimer);
    forget();
}

}  // namespace VSTGUI
