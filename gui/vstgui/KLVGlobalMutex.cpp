#include "KLVGlobalMutex.h"

#include "KLVEngineModule.h"
#include "NSRecursiveLock.h"

#include <cstdlib>

NSRecursiveLock* gGlobalLock = nullptr;
KLV_TsRn_0x010900_TimerForGlobalMutex* gGlobalLockTimer = nullptr;
bool gGlobalLockHeld = false;

namespace {

// Registered with the C runtime, which runs it when the bundle is unloaded.
void releaseGlobalMutex()
{
    delete gGlobalLockTimer;
    gGlobalLockTimer = nullptr;
    if (gGlobalLockHeld) {
        gGlobalLockHeld = false;
        gGlobalLock->unlock();
    }
    if (gGlobalLock) {
        gGlobalLock->release();
        gGlobalLock = nullptr;
    }
}

}  // namespace

void createGlobalMutex()
{
    // One reference each, the one the release at unload gives back.
    gGlobalLock = new NSRecursiveLock;
    gGlobalLockTimer = new KLV_TsRn_0x010900_TimerForGlobalMutex;
    std::atexit(releaseGlobalMutex);
}
