// The X11 desktop behind the editor's desktop hooks: the menu runner
// (PlatformOptionMenu.h: MenuWindow), the popup text window maker
// (KLVPopupTextHook.h: TextPopupWindow) and the screen list (NSScreen.h:
// RandR's monitors). They go into the hooks' desktop places when the shared
// connection first opens, and stay: while a connection is open they answer
// through it, while none is they answer as the hooks' defaults do (menus
// dismissed, no popup, no screens). Whatever a program or a test installs
// in a hook itself goes before them.
#pragma once

namespace VSTGUI::X11 {

// Main thread; the first call installs, later ones do nothing.
void installDesktopHooks();

}  // namespace VSTGUI::X11
