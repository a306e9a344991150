#include "KLVVST24EditorCall.h"

#include "IPlugView.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

struct RetiredView {
    const void* owner;
    Steinberg::IPlugView* view;
};

// The GUI thread's alone.
int depth = 0;

// Also looked at when an instance ends, which some hosts do on another
// thread (its editor closed before).
std::mutex retiredLock;
std::vector<RetiredView>& retiredViews()
{
    static std::vector<RetiredView> views;
    return views;
}

// The retired views of `owner`, or of everyone for null, taken off the list.
std::vector<Steinberg::IPlugView*> takeRetired(const void* owner)
{
    std::vector<Steinberg::IPlugView*> taken;
    std::lock_guard lock(retiredLock);
    std::vector<RetiredView>& views = retiredViews();
    for (auto it = views.begin(); it != views.end();) {
        if (!owner || it->owner == owner) {
            taken.push_back(it->view);
            it = views.erase(it);
        } else {
            ++it;
        }
    }
    return taken;
}

}  // namespace

void takeDownView(Steinberg::IPlugView* view)
{
    view->removed();
    view->release();
}

KLVVST24EditorCall::KLVVST24EditorCall()
{
    ++depth;
}

KLVVST24EditorCall::~KLVVST24EditorCall()
{
    if (--depth > 0)
        return;
    // Taking a view down runs its code, which may end in a call of its own
    // and retire another view.
    ++depth;
    for (std::vector<Steinberg::IPlugView*> views = takeRetired(nullptr); !views.empty(); views = takeRetired(nullptr))
        std::for_each(views.begin(), views.end(), takeDownView);
    --depth;
}

bool KLVVST24EditorCall::underWay()
{
    return depth > 0;
}

void KLVVST24EditorCall::retire(const void* owner, Steinberg::IPlugView* view)
{
    std::lock_guard lock(retiredLock);
    retiredViews().push_back({owner, view});
}

void KLVVST24EditorCall::takeDownRetired(const void* owner)
{
    const std::vector<Steinberg::IPlugView*> own = takeRetired(owner);
    std::for_each(own.begin(), own.end(), takeDownView);
}
