// The loaded bundle's one timer for deferred change notices: every 33 ms it
// delivers what the update handler has queued. The first editor makes it; it
// lives in the singleton list until the module's singletons are torn down,
// and editors never release it.
#pragma once

#include "FObject.h"
#include "Timer.h"

namespace Veltrane {

class IdleUpdate_KLV_Handler : public Steinberg::FObject, public Steinberg::ITimerCallback {
public:
    static constexpr Steinberg::uint32 kIntervalMilliseconds = 33;

    // The module's handler; made when missing and `create` is set, unless the
    // singletons are already torn down.
    static IdleUpdate_KLV_Handler* instance(bool create);
    ~IdleUpdate_KLV_Handler() override;

    using FObject::isA;
    Steinberg::FClassID isA() const override { return getFClassID(); }
    bool isTypeOf(Steinberg::FClassID s, bool askBaseClass = true) const override;
    static Steinberg::FClassID getFClassID() { return "IdleUpdate_KLV_Handler"; }

    // ITimerCallback
    void onTimer(Steinberg::Timer* timer) override;

    Steinberg::Timer* getTimer() const { return timer; }

private:
    IdleUpdate_KLV_Handler() = default;

    Steinberg::Timer* timer = nullptr;
};

}  // namespace Veltrane
