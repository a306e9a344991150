/*
 * Holds the process's menu runners in one shared hook and passes each request to the runner the
 * hook supplies, answering with a dismissal when there is none.
 */
#include "PlatformOptionMenu.h"

#include "DesktopHook.h"

#include <utility>

namespace VSTGUI {

namespace {

DesktopHook<PlatformMenuRunner>& menuHook()
{
    static DesktopHook<PlatformMenuRunner> hook;
    return hook;
}

}  // namespace

void setPlatformMenuRunner(PlatformMenuRunner runner)
{
    menuHook().install(std::move(runner));
}

void setDesktopMenuRunner(PlatformMenuRunner runner)
{
    menuHook().setDesktop(std::move(runner));
}

int32_t runPlatformMenu(const PlatformMenuRequest& request)
{
    // A local copy keeps the function object alive through the modal call, even if a runner is
    // replaced meanwhile.
    const PlatformMenuRunner runner = menuHook().get();
    return runner ? runner(request) : kPlatformMenuDismissed;
}

}  // namespace VSTGUI
