// A window above everything else that the window manager leaves alone (no
// decoration, no placement, no focus policy): the form of tooltips, the
// popup text field and menus. It lies on the root window in root pixels,
// has the screen's own visual and draws through a back buffer.
#pragma once

#include "X11BackBuffer.h"

#include <xcb/xcb.h>

#include <memory>

struct _cairo;

namespace VSTGUI::X11 {

class Connection;

class OverlayWindow {
public:
    // `eventMask` adds to the exposure events every overlay receives.
    OverlayWindow(Connection& connection, const CRect& rootRect, uint32_t eventMask);
    ~OverlayWindow();
    OverlayWindow(const OverlayWindow&) = delete;
    OverlayWindow& operator=(const OverlayWindow&) = delete;

    xcb_window_t getWindow() const { return window; }
    const CRect& getRootRect() const { return rootRect; }
    CCoord getWidth() const { return rootRect.getWidth(); }
    CCoord getHeight() const { return rootRect.getHeight(); }

    // A cairo context on the back buffer; the caller destroys it and then presents.
    _cairo* beginDrawing();
    void present() { buffer->present(window, CRect(0, 0, getWidth(), getHeight())); }
    // Maps the window on top of the others.
    void show();
    // The pointer goes through the window to whatever lies beneath it, as if
    // it were not there (a tooltip must never take the click meant for the
    // control it describes).
    void passPointerThrough();
    // All pointer (and key) events of the display come here until the window
    // goes; false when another client holds them.
    bool grabPointer();
    bool grabKeyboard();
    // An exposure repaired from the back buffer.
    void handleExpose(const xcb_expose_event_t& event);

private:
    Connection& connection;
    CRect rootRect;
    xcb_window_t window;
    std::unique_ptr<BackBuffer> buffer;
    bool pointerGrabbed = false;
    bool keyboardGrabbed = false;
};

}  // namespace VSTGUI::X11
