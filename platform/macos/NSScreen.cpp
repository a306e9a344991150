/*
 * Answers each request for the screens by asking the hook's current provider afresh, so no list is
 * cached here.
 */
#include "NSScreen.h"

#include "DesktopHook.h"

#include <utility>

namespace NSScreen {

namespace {

VSTGUI::DesktopHook<ListProvider>& screenHook()
{
    static VSTGUI::DesktopHook<ListProvider> hook;
    return hook;
}

}  // namespace

std::vector<NSRect> screenFrames()
{
    const ListProvider provider = screenHook().get();
    // No provider gives an empty list, which callers must expect before taking screen 0.
    return provider ? provider() : std::vector<NSRect>();
}

void setScreenListProvider(ListProvider provider)
{
    screenHook().install(std::move(provider));
}

void setDesktopScreenListProvider(ListProvider provider)
{
    screenHook().setDesktop(std::move(provider));
}

}  // namespace NSScreen
