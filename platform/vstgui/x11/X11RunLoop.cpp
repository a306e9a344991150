#include "PlatformRunLoop.h"

#include "TimerClock.h"
#include "X11Connection.h"

namespace VSTGUI::PlatformRunLoop {

void idle()
{
    X11::Connection* connection = X11::Connection::current();
    if (!connection)
        return;
    // An event or a timer may close the last window; the connection outlives this call.
    connection->retain();
    connection->dispatchPending();
    if (const uint64_t milliseconds = connection->getClock().elapsed(WallClockDriver::Clock::now()))
        TimerClock::advance(milliseconds);
    connection->flush();
    connection->release();
}

}  // namespace VSTGUI::PlatformRunLoop
