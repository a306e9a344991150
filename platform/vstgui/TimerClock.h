// The clock that every running timer of the process follows, on the main
// thread. Nothing advances it by itself: the headless platform frame moves
// it by the milliseconds a test or tool names, a windowed one by the time
// that has passed when the host lets the editor idle.
#pragma once

#include <cstdint>

namespace VSTGUI {

class CVSTGUITimer;

namespace TimerClock {

uint64_t now();
// Fires every timer that falls due up to now + milliseconds, in the order of
// their due times; a timer due twice in that span fires twice.
void advance(uint64_t milliseconds);

// For the timers themselves.
void schedule(CVSTGUITimer* timer);
void unschedule(CVSTGUITimer* timer);

}  // namespace TimerClock

}  // namespace VSTGUI
