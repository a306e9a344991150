// A repeating timer of the host's main thread. It runs on the toolkit's clock,
// the one that CVSTGUITimer follows: advanced by hand through the headless
// frame in tests, by the time that has passed at each idle in a window.
#pragma once

#include "CVSTGUITimer.h"
#include "FObject.h"

namespace Steinberg {

class Timer;

class ITimerCallback {
public:
    virtual void onTimer(Timer* timer) = 0;

protected:
    ~ITimerCallback() = default;
};

class Timer : public FObject {
public:
    // A running timer with count 1 for the caller; null without a callback
    // or with an interval of 0. The callback is not counted and must outlive
    // the timer or stop it.
    static Timer* create(ITimerCallback* callback, uint32 milliseconds);
    ~Timer() override;

    // No further calls. The last release stops the timer too.
    void stop();
    bool isRunning() const { return clockTimer->isRunning(); }
    uint32 getInterval() const { return clockTimer->getFireTime(); }

private:
    Timer(ITimerCallback* callback, uint32 milliseconds);

    // The toolkit timer's target: passes each tick on to the callback.
    class Pulse final : public VSTGUI::CBaseObject {
    public:
        explicit Pulse(Timer& owner) : owner(owner) {}
        VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;

    private:
        Timer& owner;
    };

    ITimerCallback* callback;
    Pulse pulse{*this};
    VSTGUI::CVSTGUITimer* clockTimer;
};

}  // namespace Steinberg
