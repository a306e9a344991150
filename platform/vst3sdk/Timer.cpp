#include "Timer.h"

namespace Steinberg {

Timer* Timer::create(ITimerCallback* callback, uint32 milliseconds)
{
    if (!callback || milliseconds == 0)
        return nullptr;
    return new Timer(callback, milliseconds);
}

Timer::Timer(ITimerCallback* callback, uint32 milliseconds)
    : callback(callback), clockTimer(new VSTGUI::CVSTGUITimer(&pulse, milliseconds, true))
{
}

Timer::~Timer()
{
    clockTimer->stop();
    // A tick in progress holds its own reference to the toolkit timer.
    clockTimer->forget();
}

void Timer::stop()
{
    clockTimer->stop();
}

VSTGUI::CMessageResult Timer::Pulse::notify(VSTGUI::CBaseObject* /*sender*/, VSTGUI::IdStringPtr message)
{
    if (message != VSTGUI::CVSTGUITimer::kMsgTimer)
        return VSTGUI::kMessageUnknown;
    // The callback may release the timer; nothing here is touched after it.
    owner.callback->onTimer(&owner);
    return VSTGUI::kMessageNotified;
}

}  // namespace Steinberg
