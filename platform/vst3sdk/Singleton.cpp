#include "Singleton.h"

#include "TimerClock.h"

#include <vector>

namespace Steinberg::Singleton {

namespace {

// Constant-initialised, so it can be read at any time of the teardown.
bool terminated = false;

class SingletonList {
public:
    SingletonList()
    {
        // The instances released at teardown stop their timers: the clock's
        // list of running timers is made first so that it is destroyed last.
        VSTGUI::TimerClock::unschedule(nullptr);
    }
    ~SingletonList() { terminate(); }

    std::vector<FObject**> instances;
};

SingletonList& singletons()
{
    static SingletonList list;
    return list;
}

}  // namespace

void registerInstance(FObject** instance)
{
    if (!terminated && instance)
        singletons().instances.push_back(instance);
}

bool isTerminated()
{
    return terminated;
}

void terminate()
{
    if (terminated)
        return;
    terminated = true;
    auto& instances = singletons().instances;
    while (!instances.empty()) {
        FObject** instance = instances.back();
        instances.pop_back();
        if (FObject* object = *instance) {
            *instance = nullptr;
            object->release();
        }
    }
}

}  // namespace Steinberg::Singleton
