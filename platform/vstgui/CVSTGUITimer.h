// A repeating timer on the main thread: every fire sends its target the
// message kMsgTimer, which receivers compare by pointer.
#pragma once

#include "CBaseObject.h"

namespace VSTGUI {

class CVSTGUITimer : public CBaseObject {
public:
    static const IdStringPtr kMsgTimer;

    // The timer does not own its target.
    explicit CVSTGUITimer(CBaseObject* target, uint32_t fireTime = 100, bool doStart = false);
    ~CVSTGUITimer() override;

    bool start();
    bool stop();
    // A running timer goes on at the new rate, counted from now.
    bool setFireTime(uint32_t milliseconds);
    uint32_t getFireTime() const { return fireTime; }
    bool isRunning() const { return running; }

    // For the clock.
    uint64_t getDueTime() const { return dueTime; }
    void fire(uint64_t now);

private:
    CBaseObject* target;
    uint32_t fireTime;
    uint64_t dueTime = 0;
    bool running = false;
};

}  // namespace VSTGUI
