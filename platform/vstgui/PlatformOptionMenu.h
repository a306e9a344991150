// The desktop's pop-up menu, behind one replaceable hook.
//
// An option menu's popup() hands its entries and its place to the hook and
// waits: the call is modal and answers the index of the chosen entry, or
// kPlatformMenuDismissed when the user closed the menu without a choice.
// Disabled entries and separators cannot be chosen; an answer that names one,
// or no entry at all, counts as a dismissal.
//
// The runner shows the menu over the place, runs its own event handling
// until the user answers, hides the menu and returns. Two runners may be in
// place (DesktopHook.h), both set on the main thread: the one installed with
// setPlatformMenuRunner (tests install a script; it wins), else the desktop's
// own (the X11 desktop sets it when its connection first opens; it shows
// menus at views of X11 frames and dismisses the others). With neither every
// menu is dismissed at once.
#pragma once

#include "CGeometry.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace VSTGUI {

class IPlatformFrame;

struct PlatformMenuItem {
    std::string title;  // UTF-8
    bool disabled = false;
    bool checked = false;    // drawn with a check mark
    bool separator = false;  // a line; its title is not shown
};

struct PlatformMenuRequest {
    std::vector<PlatformMenuItem> items;
    // A new column starts after this many items; 0 keeps one column.
    int32_t itemsPerColumn = 0;
    // Popup style: the menu opens with the current entry over the place.
    // Otherwise it drops down below the place.
    bool popupStyle = false;
    int32_t currentIndex = -1;  // -1: none
    // The frame window the menu belongs to (for a parent and a position),
    // and the place: the option menu's view in that platform frame's pixels
    // (zoom applied), and the same rectangle on the screens (the platform
    // frame's global position added).
    IPlatformFrame* platformFrame = nullptr;
    CRect place;
    CRect globalPlace;
};

inline constexpr int32_t kPlatformMenuDismissed = -1;

using PlatformMenuRunner = std::function<int32_t(const PlatformMenuRequest& request)>;

// An empty function takes the installed runner out again.
void setPlatformMenuRunner(PlatformMenuRunner runner);
// The desktop's runner, for when none is installed.
void setDesktopMenuRunner(PlatformMenuRunner runner);

// The user's answer through the installed runner.
int32_t runPlatformMenu(const PlatformMenuRequest& request);

}  // namespace VSTGUI
