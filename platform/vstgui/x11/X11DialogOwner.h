// The window that an editor's dialogs belong to on an X server: the host's
// top-level window above the window the editor is embedded in, which the
// window manager keeps the dialogs above.
#pragma once

#include "X11Connection.h"

#include <sys/types.h>

namespace VSTGUI::X11 {

// The nearest of `window` and its ancestors that carries WM_STATE (a window
// manager marks the windows it manages so), or, where none does (no window
// manager runs), the ancestor just below the root window. 0 when `window` is
// gone or is the root window.
xcb_window_t topLevelWindowOf(Connection& connection, xcb_window_t window);

// Makes every viewable window of `program` (as its _NET_WM_PID says) among
// the root's children and the window manager's clients, that is transient
// for no window, transient for `owner`.
void makeTransientFor(Connection& connection, pid_t program, xcb_window_t owner);

}  // namespace VSTGUI::X11
