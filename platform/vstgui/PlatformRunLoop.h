// The host's idle call is the only clock and the only event loop a windowed
// editor has: the plug-in starts no thread and registers nothing in the
// host's own loop.
#pragma once

#include <cstdint>

namespace VSTGUI::PlatformRunLoop {

// At most this much time reaches the timers from one idle call.
inline constexpr uint32_t kMaxCatchUpMilliseconds = 100;

// Call from the host's idle on its GUI thread (effEditIdle on Linux, some 30
// times a second). Dispatches every window-system event that has arrived for
// the open editors (drawing, pointer, keys, tooltips, popups), then moves the
// timers on by the wall-clock time since the last call, capped at
// kMaxCatchUpMilliseconds. Never blocks. Without an open windowed frame it
// does nothing, so the headless frame's explicit clock stays the only one.
void idle();

}  // namespace VSTGUI::PlatformRunLoop
