#include "DialogParent.h"

#include <mutex>
#include <thread>

namespace {

// One thread names the parent at a time (the one that handles the editor's
// input); a scope opened meanwhile on another thread names nothing, so that
// no thread ever sees, or puts back, another's. Not thread_local: the
// plug-in is a module that hosts load and unload, and its own thread-local
// storage would outlive it in every thread that touched it.
struct NamedParent {
    DialogParent* parent = nullptr;
    std::thread::id thread;
    int depth = 0;
};

std::mutex namedMutex;
NamedParent named;

}  // namespace

ScopedDialogParent::ScopedDialogParent(DialogParent* parent)
{
    std::lock_guard lock(namedMutex);
    const std::thread::id self = std::this_thread::get_id();
    if (named.depth > 0 && named.thread != self)
        return;
    previous = named.parent;
    named.parent = parent;
    named.thread = self;
    ++named.depth;
    naming = true;
}

ScopedDialogParent::~ScopedDialogParent()
{
    if (!naming)
        return;
    std::lock_guard lock(namedMutex);
    named.parent = previous;
    if (--named.depth == 0)
        named.thread = std::thread::id();
}

DialogParent* currentDialogParent()
{
    std::lock_guard lock(namedMutex);
    return named.depth > 0 && named.thread == std::this_thread::get_id() ? named.parent : nullptr;
}
