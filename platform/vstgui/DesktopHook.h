// One replaceable hook between the editor and the desktop. Two functions may
// sit in it: the one that a program or a test installs, which always wins,
// and the one the desktop in use puts in place for itself (the X11 desktop
// does so when its connection to the server first opens). With neither, the
// caller gives its own answer, the one a user who says no would give.
#pragma once

#include <utility>

namespace VSTGUI {

template <typename Function>
class DesktopHook {
public:
    // An empty function takes the installed one out; the desktop's answers again.
    void install(Function function) { installed = std::move(function); }
    void setDesktop(Function function) { desktop = std::move(function); }

    // A copy, so that the function may replace itself while it runs.
    Function get() const { return installed ? installed : desktop; }

private:
    Function installed;
    Function desktop;
};

}  // namespace VSTGUI
