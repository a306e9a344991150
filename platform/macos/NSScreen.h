// The screens, as AppKit lists them: one frame per screen in points, origin
// bottom-left and y upwards, screen 0 first (the primary screen, whose
// bottom-left corner is (0, 0)); other screens may lie anywhere around it.
//
// The list comes from a replaceable hook. A desktop implementation installs
// its provider with setScreenListProvider; tests install a fixed list. Until
// one is installed the list is empty, and everything that needs a screen
// (the popup text window) gives up cleanly.
//
// A desktop that knows its monitors in top-left coordinates (X11: RandR
// outputs, or the root window alone) converts each monitor (x, y, w, h) to
// (x, H0 - (y + h), w, h), H0 being the height of the first monitor; the
// platform frame's global position must then be given relative to the top
// of that first monitor, y downwards.
#pragma once

#include "NSGeometry.h"

#include <functional>
#include <vector>

namespace NSScreen {

// Every screen's frame, screen 0 first; empty when no provider is installed
// or the desktop has none.
std::vector<NSRect> screenFrames();

// Main thread only. An empty function restores the default (no screens).
using ListProvider = std::function<std::vector<NSRect>()>;
void setScreenListProvider(ListProvider provider);

}  // namespace NSScreen
