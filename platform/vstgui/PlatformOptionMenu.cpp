#include "PlatformOptionMenu.h"

#include <utility>

namespace VSTGUI {

namespace {

PlatformMenuRunner& installedRunner()
{
    static PlatformMenuRunner runner;
    return runner;
}

}  // namespace

void setPlatformMenuRunner(PlatformMenuRunner runner)
{
    installedRunner() = std::move(runner);
}

int32_t runPlatformMenu(const PlatformMenuRequest& request)
{
    // A copy: a runner may install another while its menu is open.
    const PlatformMenuRunner runner = installedRunner();
    return runner ? runner(request) : kPlatformMenuDismissed;
}

}  // namespace VSTGUI
