// A frame embedded in a host's window on an X server: a child window of the
// window the host hands to the editor's open, with that window's visual and
// depth, drawn through cairo into a back buffer and copied to the screen.
// Its events (exposure, pointer, wheel, crossing, keys, focus) reach the
// frame when the host's idle pumps the shared connection (PlatformRunLoop);
// it never reads them by itself. While it hands them on, the dialogs the
// editor runs belong to the host's top-level window (DialogParent.h).
#pragma once

#include "DialogParent.h"
#include "IPlatformFrame.h"
#include "X11Connection.h"
#include "X11PointerInput.h"

#include <memory>
#include <string>

namespace VSTGUI {

namespace X11 {
class BackBuffer;
class TooltipWindow;
}  // namespace X11

class X11PlatformFrame : public IPlatformFrame, private X11::EventTarget, private DialogParent {
public:
    // `parent` is the X window id the host gave. Null, with nothing left
    // behind, when no X server can be reached, `parent` is no window of it,
    // or its visual is not one cairo can draw on.
    static X11PlatformFrame* create(IPlatformFrameCallback* frame, const CRect& size, void* parent);

    // IPlatformFrame: sizes and points in the window's own (zoomed) pixels.
    PlatformType getPlatformType() const override { return PlatformType::kX11EmbedWindowID; }
    // From the top-left corner of the primary monitor, y downwards.
    bool getGlobalPosition(CPoint& position) const override;
    // Resizes the window of ours; the host's window stays as it is.
    bool setSize(const CRect& size) override;
    bool getSize(CRect& size) const override;
    // True when the host's window has the size once the server has handled
    // the request: false when it is gone, or when a window manager or the
    // host holds its size (it is then asked back to the size it has).
    bool setParentSize(CCoord width, CCoord height) override;
    bool getCurrentMousePosition(CPoint& position) const override;
    bool getCurrentMouseButtons(CButtonState& buttons) const override;
    bool invalidRect(const CRect& rect) override;
    // Under `rect`, so that the tip never covers the pointer, and kept on the monitor.
    bool showTooltip(const CRect& rect, const char* utf8Text) override;
    bool hideTooltip() override;
    COffscreenContext* createOffscreenContext(CCoord width, CCoord height, double scaleFactor = 1.0) override;
    // The window goes at once; later calls do nothing.
    void onFrameClosed() override;

    uint32_t getWindow() const { return window; }
    // False once the window is gone: the frame closed, or the host destroyed
    // its window (with ours inside) first.
    bool hasWindow() const { return windowAlive; }
    bool hasKeyboardFocus() const { return focused; }
    // The tooltip's own window while one is shown, else 0.
    uint32_t getTooltipWindow() const;
    // `rect` of this window in root pixels; false when the window is gone.
    bool rectOnRoot(const CRect& rect, CRect& onRoot) const;
    X11::Connection* getConnection() const { return connection; }

protected:
    ~X11PlatformFrame() override;

private:
    X11PlatformFrame(IPlatformFrameCallback* frame, X11::Connection* connection, uint32_t parent, const CRect& size);
    bool makeWindow();
    void makeBackBuffer();
    void releaseWindow();
    void repaintAll();
    // The pointer in this window's pixels and the state word (buttons, modifiers) now.
    bool queryPointer(CPoint& position, uint16_t& state) const;

    // X11::EventTarget
    void handleEvent(const xcb_generic_event_t& event) override;
    void connectionLost() override;

    // DialogParent: the tooltip goes; the top-level window above the host's
    // window we are in.
    void dialogWillRun() override;
    uint32_t topLevelWindow() override;
    void adoptWindowsOf(pid_t program, uint32_t topLevel) override;

    void onExpose(const xcb_expose_event_t& event);
    void onButtonPress(const xcb_button_press_event_t& event);
    void onButtonRelease(const xcb_button_release_event_t& event);
    void onPointerMoved(const CPoint& where, int32_t buttons);
    void onEnter(const xcb_enter_notify_event_t& event);
    void onLeave(const xcb_leave_notify_event_t& event);
    void onKey(const xcb_key_press_event_t& event, bool down);

    X11::Connection* connection;
    uint32_t parent;
    uint32_t window = 0;
    uint32_t colormap = 0;  // ours only when the parent's visual is not the screen's
    uint8_t depth = 0;
    xcb_visualtype_t* visual = nullptr;
    CRect size;
    std::unique_ptr<X11::BackBuffer> backBuffer;
    bool backBufferComplete = false;
    std::unique_ptr<X11::TooltipWindow> tooltip;
    X11::ClickCounter clicks;
    // The last move delivered, so that an entry and the motion at the same
    // place count once.
    CPoint lastMoveWhere;
    int32_t lastMoveButtons = -1;
    // The pointer left while a button was held: the exit waits for the release.
    bool leftWhilePressed = false;
    bool windowAlive = false;
    bool focused = false;
};

}  // namespace VSTGUI
