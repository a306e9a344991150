// A lock that the thread holding it may take again, counted like an object
// of the platform: made with one reference, freed by the release of the last.
#pragma once

#include <mutex>

class NSRecursiveLock {
public:
    NSRecursiveLock() = default;
    NSRecursiveLock(const NSRecursiveLock&) = delete;
    NSRecursiveLock& operator=(const NSRecursiveLock&) = delete;

    void lock() { mutex.lock(); }
    bool tryLock() { return mutex.try_lock(); }
    // Only the thread that holds the lock may unlock it.
    void unlock() { mutex.unlock(); }

    void retain() { ++retainCount; }
    void release()
    {
        if (--retainCount == 0)
            delete this;
    }

private:
    ~NSRecursiveLock() = default;

    std::recursive_mutex mutex;
    int retainCount = 1;
};
