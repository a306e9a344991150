// A tooltip: one line of text in a small box of its own above everything.
#pragma once

#include "X11OverlayWindow.h"

#include <string>

namespace VSTGUI::X11 {

class TooltipWindow {
public:
    // With its top-left corner at `origin` (root pixels), moved to stay
    // within `monitor`. Control characters are left out of the text, and
    // bytes that are no UTF-8 shown as U+FFFD.
    TooltipWindow(Connection& connection, const CPoint& origin, const CRect& monitor, const std::string& text);

    xcb_window_t getWindow() const { return window.getWindow(); }
    const std::string& getText() const { return text; }
    void handleExpose(const xcb_expose_event_t& event) { window.handleExpose(event); }

private:
    std::string text;
    OverlayWindow window;
};

}  // namespace VSTGUI::X11
