// The screens, as AppKit lists them: one frame per screen in points, origin
// bottom-left and y upwards, screen 0 first (the primary screen, whose
// bottom-left corner is (0, 0)); other screens may lie anywhere around it.
//
// The list comes from a replaceable hook (DesktopHook.h): the provider
// installed with setScreenListProvider (tests install a fixed list; it
// wins), else the desktop's own (the X11 desktop sets it when its connection
// first opens; it lists RandR's monitors while a connection is open and
// nothing otherwise). With neither the list is empty, and everything that
// needs a screen (the popup text window) gives up cleanly.
//
// A desktop that knows its monitors in top-left coordinates (X11: RandR
// outputs, or the root window alone) converts each monitor (x, y, w, h) to
// (x - x0, y0 + H0 - (y + h), w, h), (x0, y0) being the top-left corner and
// H0 the height of the first monitor; the platform frame's global position
// must then be given relative to that corner, y downwards.
#pragma once

#include "NSGeometry.h"

#include <functional>
#include <vector>

namespace NSScreen {

// Every screen's frame, screen 0 first; empty when no provider is installed
// or the desktop has none.
std::vector<NSRect> screenFrames();

// Main thread only. An empty function takes the installed provider out again.
using ListProvider = std::function<std::vector<NSRect>()>;
void setScreenListProvider(ListProvider provider);
// The desktop's provider, for when none is installed.
void setDesktopScreenListProvider(ListProvider provider);

}  // namespace NSScreen
