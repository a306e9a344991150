// An X server of the test process's own: Xvfb on a display it picks itself
// (-displayfd), so that parallel tests and other people's runs never meet.
// Started by the first test that asks, stopped when the process ends.
#pragma once

#include <string>

namespace XvfbServer {

// True when a server runs and $DISPLAY names it. False when Xvfb is not
// installed or would not start; `why` then says so, for the skip message.
bool start(std::string& why);

}  // namespace XvfbServer
