// The module-wide lock and its watchdog: made when the bundle loads, released
// when it unloads. Nothing in the product takes the lock, sets the held flag
// or starts the watchdog.
#pragma once

class NSRecursiveLock;

// The watchdog that would release the lock after a time-out. It is built with
// its state and no timer: with no one ever holding the lock there is nothing
// to release, and a timer on the main run loop unlocking a lock held by
// another thread is exactly what a recursive lock does not allow.
class KLV_TsRn_0x010900_TimerForGlobalMutex {
public:
    NSRecursiveLock* myLock = nullptr;
    double timeOutInSeconds = 0.0;
};

extern NSRecursiveLock* gGlobalLock;
extern KLV_TsRn_0x010900_TimerForGlobalMutex* gGlobalLockTimer;
extern bool gGlobalLockHeld;
