#include "KLVVST24EditorCall.h"

#include "IPlugView.h"

#include <algorithm>
#include <vector>

namespace {

struct RetiredView {
    const void* owner;
    Steinberg::IPlugView* view;
};

// The GUI thread's alone.
int depth = 0;
std::vector<RetiredView>& retiredViews()
{
    static std::vector<RetiredView> views;
    return views;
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
    // Taking a view down runs its code, which may end in a call of its own.
    ++depth;
    while (!retiredViews().empty()) {
        const RetiredView retired = retiredViews().back();
        retiredViews().pop_back();
        takeDownView(retired.view);
    }
    --depth;
}

bool KLVVST24EditorCall::underWay()
{
    return depth > 0;
}

void KLVVST24EditorCall::retire(const void* owner, Steinberg::IPlugView* view)
{
    retiredViews().push_back({owner, view});
}

void KLVVST24EditorCall::takeDownRetired(const void* owner)
{
    std::vector<RetiredView>& views = retiredViews();
    std::vector<Steinberg::IPlugView*> own;
    for (auto it = views.begin(); it != views.end();) {
        if (it->owner == owner) {
            own.push_back(it->view);
            it = views.erase(it);
        } else {
            ++it;
        }
    }
    std::for_each(own.begin(), own.end(), takeDownView);
}
