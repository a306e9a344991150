// The monitors of the X display, from RandR.
#pragma once

#include "MonitorGeometry.h"

#include <vector>

namespace VSTGUI::X11 {

class Connection;

// RandR's active monitors in root pixels; the whole screen as one monitor
// when the server has no RandR 1.5 or reports none.
std::vector<MonitorArea> queryMonitors(Connection& connection);

// The monitor holding a point of the root window, else the nearest one.
CRect monitorAt(Connection& connection, const CPoint& point);

// The screen list of the display the editors use: origin at the bottom-left
// corner of the primary screen, y upwards, the primary first. Empty while no
// connection is open (no editor on an X display).
std::vector<NSRect> listScreenFrames();

}  // namespace VSTGUI::X11
