/*
 * Keeps one process-wide hook, built on first use, that both setters fill and each popup request
 * reads.
 */
#include "KLVPopupTextHook.h"

#include "DesktopHook.h"

#include <utility>

namespace {

VSTGUI::DesktopHook<PopupTextWindowMaker>& makerHook()
{
    static VSTGUI::DesktopHook<PopupTextWindowMaker> hook;
    return hook;
}

}  // namespace

void setPopupTextWindowMaker(PopupTextWindowMaker maker)
{
    makerHook().install(std::move(maker));
}

void setDesktopPopupTextWindowMaker(PopupTextWindowMaker maker)
{
    makerHook().setDesktop(std::move(maker));
}

PopupTextWindow* makePopupTextWindow(const PopupTextRequest& request, PopupTextEvents& events)
{
    // A local value, so a maker that changes the hook while it runs does not destroy itself.
    const PopupTextWindowMaker maker = makerHook().get();
    return maker ? maker(request, events) : nullptr;
}
