// The popup menu of a desktop: items in columns, separators, disabled items
// and check marks, drawn with cairo and Pango in a window of its own at a
// view of a frame. It is the desktop's menu runner (PlatformOptionMenu.h),
// and modal: popup reads the connection itself, in a loop of its own, until
// the user chooses or dismisses, and only then returns.
//   mouse: a release over an item chooses it (after a press in the menu, or
//     after the pointer moved, so press, drag and release chooses too); a
//     press outside the menu dismisses it;
//   keys: Up and Down move through the items, Left and Right between
//     columns, Home and End to the ends, Return, Enter or Space choose,
//     Escape dismisses.
// While it is open, the frames still repair their exposures but receive no
// input, and the timers stand still.
#pragma once

#include "CColor.h"
#include "MenuLayout.h"

#include <functional>
#include <vector>

namespace VSTGUI::X11 {

struct MenuStyle {
    std::string fontFamily = "Helvetica";
    CCoord fontSize = 13;
    CColor textColor{0x1e, 0x1e, 0x1e, 0xff};
    CColor disabledTextColor{0x9a, 0x9a, 0x9a, 0xff};
    CColor backgroundColor{0xf4, 0xf4, 0xf4, 0xff};
    CColor highlightColor{0x35, 0x84, 0xe4, 0xff};
    CColor highlightTextColor = kWhiteCColor;
    CColor separatorColor{0xc8, 0xc8, 0xc8, 0xff};
    CColor borderColor{0x80, 0x80, 0x80, 0xff};
};

class MenuWindow {
public:
    static constexpr int32_t kDismissed = kPlatformMenuDismissed;

    // Shows the request's items at its place in its platform frame, in
    // columns of `itemsPerColumn` (below 1: one column), and waits. In the
    // popup style the current item lies over the place, otherwise the menu
    // drops down below it (or above, with more room there); the keys start
    // at the current item, else at the first checked one. The index of the
    // chosen item, or kDismissed, also when the frame is no X11 frame, its
    // window has gone or another client holds the pointer.
    static int32_t popup(const PlatformMenuRequest& request, const MenuStyle& style = MenuStyle());

    // A menu on the screen, for whoever watches: its window and its items,
    // in root pixels.
    struct OpenMenu {
        uint32_t window = 0;
        CRect rect;
        std::vector<CRect> itemRects;
    };
    // Called once each menu is shown and holds the pointer, from inside its
    // loop (tests and tools drive it from there); null to stop.
    static void setOpenedObserver(std::function<void(const OpenMenu&)> observer);
};

}  // namespace VSTGUI::X11
