#include "KLVVST24EditorActions.h"

#include "KLVPresetImage.h"
#include "KLVVST24EffectWrapper.h"

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace {

using StateImage = std::array<uint8_t, kBankImageSize>;

struct WatchedInstance {
    KLVVST24EffectWrapper* instance;
    std::unique_ptr<StateImage> before;  // as the outermost span began
    bool noted = false;                  // its editor existed then
};

// The GUI thread's alone.
int depth = 0;

// Instances are made and end on whatever thread the host likes.
std::mutex watchLock;
std::vector<WatchedInstance>& watchedInstances()
{
    static std::vector<WatchedInstance> instances;
    return instances;
}

void noteStates()
{
    std::lock_guard lock(watchLock);
    for (WatchedInstance& watched : watchedInstances()) {
        watched.noted = watched.instance->hasEditorView();
        if (watched.noted)
            watched.instance->writeStateBesideParameters(watched.before->data());
    }
}

std::vector<KLVVST24EffectWrapper*> takeChangedInstances()
{
    std::vector<KLVVST24EffectWrapper*> changed;
    StateImage now;
    std::lock_guard lock(watchLock);
    for (WatchedInstance& watched : watchedInstances()) {
        if (!std::exchange(watched.noted, false))
            continue;
        watched.instance->writeStateBesideParameters(now.data());
        if (now != *watched.before)
            changed.push_back(watched.instance);
    }
    return changed;
}

bool stillWatched(const KLVVST24EffectWrapper* instance)
{
    std::lock_guard lock(watchLock);
    const std::vector<WatchedInstance>& instances = watchedInstances();
    return std::any_of(instances.begin(), instances.end(),
                       [instance](const WatchedInstance& watched) { return watched.instance == instance; });
}

}  // namespace

KLVVST24EditorActions::KLVVST24EditorActions()
{
    if (depth++ == 0)
        noteStates();
}

KLVVST24EditorActions::~KLVVST24EditorActions()
{
    if (depth == 1) {
        // No lock is held while a host answers: it may close an editor or
        // end an instance from inside, which is then told nothing more.
        for (KLVVST24EffectWrapper* instance : takeChangedInstances()) {
            if (stillWatched(instance))
                instance->updateDisplay();
        }
    }
    --depth;
}

bool KLVVST24EditorActions::underWay()
{
    return depth > 0;
}

void KLVVST24EditorActions::watch(KLVVST24EffectWrapper* instance)
{
    auto before = std::make_unique<StateImage>();
    std::lock_guard lock(watchLock);
    watchedInstances().push_back({instance, std::move(before)});
}

void KLVVST24EditorActions::unwatch(KLVVST24EffectWrapper* instance)
{
    std::lock_guard lock(watchLock);
    std::erase_if(watchedInstances(),
                  [instance](const WatchedInstance& watched) { return watched.instance == instance; });
}
