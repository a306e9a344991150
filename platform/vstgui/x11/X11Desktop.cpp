/*
 * Fills three desktop hooks: two lambdas that capture nothing and pass each request on, and one
 * function handed over as it is.
 */
#include "X11Desktop.h"

#include "KLVPopupTextHook.h"
#include "NSScreen.h"
#include "PlatformOptionMenu.h"
#include "X11MenuWindow.h"
#include "X11Monitors.h"
#include "X11TextPopup.h"

namespace VSTGUI::X11 {

void installDesktopHooks()
{
    // A plain flag without a lock, which is why calls belong on one thread.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    setDesktopMenuRunner([](const PlatformMenuRequest& request) { return MenuWindow::popup(request); });
    setDesktopPopupTextWindowMaker([](const PopupTextRequest& request, PopupTextEvents& events) -> PopupTextWindow* {
        return TextPopupWindow::open(request, events);
    });
    NSScreen::setDesktopScreenListProvider(listScreenFrames);
}

}  // namespace VSTGUI::X11
