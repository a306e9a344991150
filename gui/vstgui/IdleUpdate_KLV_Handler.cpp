/*
 * Creates one timer-driven handler on demand and lets each tick trigger the update handler's
 * deferred updates. instance() starts the timer and registers the handler as a singleton; the
 * destructor releases the timer.
 */
#include "IdleUpdate_KLV_Handler.h"

#include "CView.h"
#include "Singleton.h"
#include "UpdateHandler.h"

namespace Veltrane {

namespace {

// Kept as the base type because the singleton list takes the address of an FObject pointer; it
// releases the object at teardown and clears this pointer through that address.
Steinberg::FObject* theHandler = nullptr;

}  // namespace

IdleUpdate_KLV_Handler* IdleUpdate_KLV_Handler::instance(bool create)
{
    if (!theHandler && create && !Steinberg::Singleton::isTerminated()) {
        auto* handler = new IdleUpdate_KLV_Handler;
        Steinberg::UpdateHandler::instance();
        handler->timer = Steinberg::Timer::create(handler, kIntervalMilliseconds);
        // Views only mark themselves; the frame's idle redraws them.
        VSTGUI::CView::kDirtyCallAlwaysOnMainThread = false;
        theHandler = handler;
        Steinberg::Singleton::registerInstance(&theHandler);
    }
    return static_cast<IdleUpdate_KLV_Handler*>(theHandler);
}

IdleUpdate_KLV_Handler::~IdleUpdate_KLV_Handler()
{
    if (timer)
        timer->release();
}

bool IdleUpdate_KLV_Handler::isTypeOf(Steinberg::FClassID s, bool askBaseClass) const
{
    if (classIDsEqual(s, getFClassID()))
        return true;
    return askBaseClass && FObject::isTypeOf(s, true);
}

void IdleUpdate_KLV_Handler::onTimer(Steinberg::Timer* /*timer*/)
{
    // instance() can give null once the singletons are torn down, so a late tick does nothing.
    if (Steinberg::UpdateHandler* updates = Steinberg::UpdateHandler::instance())
        updates->triggerDeferedUpdates();
}

}  // namespace Veltrane
