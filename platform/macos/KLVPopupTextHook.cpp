#include "KLVPopupTextHook.h"

#include <utility>

namespace {

PopupTextWindowMaker& installedMaker()
{
    static PopupTextWindowMaker maker;
    return maker;
}

}  // namespace

void setPopupTextWindowMaker(PopupTextWindowMaker maker)
{
    installedMaker() = std::move(maker);
}

PopupTextWindow* makePopupTextWindow(const PopupTextRequest& request, PopupTextEvents& events)
{
    const PopupTextWindowMaker maker = installedMaker();
    return maker ? maker(request, events) : nullptr;
}
