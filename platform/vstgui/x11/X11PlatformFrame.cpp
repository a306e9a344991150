/*
 * Embeds a child window in the window the host supplies and carries traffic both ways. Events that
 * the shared connection hands to handleEvent become calls on the frame callback; drawing starts in
 * invalidRect, goes into a back buffer and is copied to the screen from there. create needs
 * makeWindow to succeed before it returns an object, and releaseWindow undoes that work on
 * closing, on a lost connection and on destruction. The window, the connection, the buffer and the
 * callback can go at different times, even inside a callback, so methods test the ones they need,
 * some of them again after calling the frame.
 */
#include "X11PlatformFrame.h"

#include "COffscreenContext.h"
#include "PlatformDrawing.h"
#include "X11BackBuffer.h"
#include "X11DialogOwner.h"
#include "X11KeyTranslation.h"
#include "X11Monitors.h"
#include "X11TooltipWindow.h"

#include <algorithm>
#include <cstdlib>

namespace VSTGUI {

namespace {

// Structure notify is asked for because it brings the DestroyNotify by which handleEvent learns
// that the host took the window down.
constexpr uint32_t kFrameEvents = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS |
                                  XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION |
                                  XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW |
                                  XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE |
                                  XCB_EVENT_MASK_FOCUS_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;

constexpr uint16_t kButtonMasks =
    XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3 | XCB_BUTTON_MASK_4 | XCB_BUTTON_MASK_5;

// X refuses a window of zero width or height and carries extents in 16 bits. The fraction is cut
// off: 0 gives 1, 100.7 gives 100, 40000 gives 32767.
uint16_t windowExtent(CCoord value)
{
    return uint16_t(std::clamp(value, 1.0, 32767.0));
}

// Drops the held buttons from the state word, so that a press or release can report just the
// button that changed together with the modifiers.
int32_t modifierBits(uint16_t state)
{
    return buttonStateModifiers(X11::modifiersFromState(state));
}

}  // namespace

X11PlatformFrame* X11PlatformFrame::create(IPlatformFrameCallback* frame, const CRect& size, void* parentHandle)
{
    // X resource ids have their top three bits clear.
    const uintptr_t parent = reinterpret_cast<uintptr_t>(parentHandle);
    // The handle is the id itself and is never dereferenced. The test runs on the full pointer
    // width, before the cast to 32 bits could cut a larger value down to some other id.
    if (parent == 0 || parent > 0x1fffffff)
        return nullptr;
    // The frame takes over this acquire; releaseWindow gives it back with one release, also when
    // makeWindow fails.
    X11::Connection* connection = X11::Connection::acquire();
    if (!connection)
        return nullptr;
    auto* platformFrame = new X11PlatformFrame(frame, connection, uint32_t(parent), size);
    if (!platformFrame->makeWindow()) {
        // Drops the only reference, so the destructor runs and returns the connection and any
        // colormap already made.
        platformFrame->forget();
        return nullptr;
    }
    return platformFrame;
}

// Makes no request to the server, since a constructor could not report its failure. Only the
// extent of the rect is kept: (10, 20, 110, 70) becomes (0, 0, 100, 50).
X11PlatformFrame::X11PlatformFrame(IPlatformFrameCallback* frame, X11::Connection* connection, uint32_t parent,
                                   const CRect& size)
    : IPlatformFrame(frame), connection(connection), parent(parent), size(0, 0, size.getWidth(), size.getHeight())
{
}

X11PlatformFrame::~X11PlatformFrame()
{
    // Does nothing more if the frame was closed or the connection lost before: connection is null
    // by then.
    releaseWindow();
}

// Questions the parent first, then creates a window of the same visual and depth inside it. On
// failure no window is left, but a colormap may be; the caller must drop the object to free it.
bool X11PlatformFrame::makeWindow()
{
    xcb_connection_t* c = connection->get();
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, parent), nullptr);
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, parent), nullptr);
    // Either reply is null when the id names no window. An input-only window is refused too, as
    // nothing can be drawn in it or in a child of it.
    bool usable = attributes && geometry && attributes->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT;
    if (usable) {
        uint8_t visualDepth = 0;
        visual = connection->findVisual(attributes->visual, &visualDepth);
        usable = visual && visualDepth == geometry->depth &&
                 (visual->_class == XCB_VISUAL_CLASS_TRUE_COLOR || visual->_class == XCB_VISUAL_CLASS_DIRECT_COLOR);
        depth = geometry->depth;
    }
    // Copied out now because the reply is freed before the window is created.
    const xcb_visualid_t visualId = usable ? attributes->visual : 0;
    free(attributes);
    free(geometry);
    if (!usable)
        return false;

    xcb_screen_t* screen = connection->getScreen();
    xcb_colormap_t map = screen->default_colormap;
    // The default colormap fits the root visual only; with any other visual the server would
    // reject the window unless it gets a colormap made for that visual.
    if (visualId != screen->root_visual) {
        colormap = map = xcb_generate_id(c);
        xcb_create_colormap(c, XCB_COLORMAP_ALLOC_NONE, map, screen->root, visualId);
    }
    window = xcb_generate_id(c);
    // No background: the server never clears the window, so nothing
    // flickers between an exposure and its repair from the back buffer.
    const uint32_t values[] = {XCB_BACK_PIXMAP_NONE, 0, XCB_GRAVITY_NORTH_WEST, kFrameEvents, map};
    // The values must stand in ascending order of their mask bits, whatever the order in which the
    // mask is written. The checked form waits for the server's verdict, so a failure is known
    // before anything is built on the window.
    xcb_generic_error_t* error = xcb_request_check(
        c, xcb_create_window_checked(c, depth, window, parent, 0, 0, windowExtent(size.getWidth()),
                                     windowExtent(size.getHeight()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, visualId,
                                     XCB_CW_BACK_PIXMAP | XCB_CW_BORDER_PIXEL | XCB_CW_BIT_GRAVITY |
                                         XCB_CW_EVENT_MASK | XCB_CW_COLORMAP,
                                     values));
    if (error) {
        // The parent went away between the question and the request.
        free(error);
        // With the id back at 0, releaseWindow skips the target that was never registered;
        // colormap stays set so that it is still freed.
        window = 0;
        return false;
    }
    windowAlive = true;
    connection->addTarget(window, this);
    makeBackBuffer();
    // Mapping leads to the first exposure, and as the buffer is still marked incomplete, onExpose
    // then has the frame draw all of it.
    xcb_map_window(c, window);
    connection->flush();
    return true;
}

// Nothing is carried over from the old buffer, so the completeness mark falls with it and the next
// exposure repaints everything.
void X11PlatformFrame::makeBackBuffer()
{
    backBuffer = std::make_unique<X11::BackBuffer>(*connection, window, depth, visual, windowExtent(size.getWidth()),
                                                   windowExtent(size.getHeight()));
    backBufferComplete = false;
}

// Can run more than once; the null connection ends later calls early. The tooltip and the buffer
// were built on the connection, so they go before the reference to it is given back.
void X11PlatformFrame::releaseWindow()
{
    hideTooltip();
    backBuffer.reset();
    if (!connection)
        return;
    if (window) {
        connection->removeTarget(window);
        // When the host's window took ours with it, the id is no longer valid and must not be
        // destroyed again; its event target still has to be removed.
        if (windowAlive)
            xcb_destroy_window(connection->get(), window);
    }
    if (colormap)
        xcb_free_colormap(connection->get(), colormap);
    connection->flush();
    connection->release();
    connection = nullptr;
    window = 0;
    colormap = 0;
    windowAlive = false;
}

// The object can outlive this call, for instance while handleEvent holds its reference, so the
// members are left in a state the other methods test for.
void X11PlatformFrame::onFrameClosed()
{
    IPlatformFrame::onFrameClosed();
    releaseWindow();
}

void X11PlatformFrame::connectionLost()
{
    releaseWindow();
}

// Translates the window's own corner to the root and takes the primary monitor's origin off. With
// the window at (2020, 150) and the primary at (1920, 0) the result is (100, 150). On failure
// position is left as it was.
bool X11PlatformFrame::getGlobalPosition(CPoint& position) const
{
    CRect onRoot;
    if (!rectOnRoot(CRect(), onRoot))
        return false;
    const CPoint origin = X11::primaryOrigin(X11::queryMonitors(*connection));
    position = CPoint(onRoot.left - origin.x, onRoot.top - origin.y);
    return true;
}

// Asks the server at each call instead of keeping a position, because the host can move its window
// without ours moving inside it. With the window at (300, 200), the rect (10, 20, 110, 40) becomes
// (310, 220, 410, 240).
bool X11PlatformFrame::rectOnRoot(const CRect& rect, CRect& onRoot) const
{
    if (!windowAlive)
        return false;
    xcb_connection_t* c = connection->get();
    xcb_translate_coordinates_reply_t* reply =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, connection->getRoot(), 0, 0), nullptr);
    if (!reply)
        return false;
    onRoot = rect;
    onRoot.offset(reply->dst_x, reply->dst_y);
    free(reply);
    return true;
}

bool X11PlatformFrame::setSize(const CRect& newSize)
{
    // Stored even without a window, and unclamped: after a size of 0 by 0, getSize reports just
    // that while the window and the buffer are 1 by 1.
    size = CRect(0, 0, newSize.getWidth(), newSize.getHeight());
    if (!windowAlive)
        return false;
    const uint32_t extent[] = {windowExtent(size.getWidth()), windowExtent(size.getHeight())};
    xcb_configure_window(connection->get(), window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, extent);
    makeBackBuffer();
    connection->flush();
    return true;
}

// Asks, waits for the answer, then measures, since a request accepted without error may still not
// have changed the size. If 800 by 600 was asked and the window still has 640 by 480, it requests
// 640 by 480 and returns false.
bool X11PlatformFrame::setParentSize(CCoord width, CCoord height)
{
    if (!windowAlive)
        return false;
    xcb_connection_t* c = connection->get();
    constexpr uint16_t kExtentMask = XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT;
    const uint32_t extent[] = {windowExtent(width), windowExtent(height)};
    // The host may have destroyed its window without our having heard yet.
    xcb_generic_error_t* error = xcb_request_check(c, xcb_configure_window_checked(c, parent, kExtentMask, extent));
    if (error) {
        free(error);
        return false;
    }
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, parent), &error);
    // Null when the query succeeded, which free accepts.
    free(error);
    if (!geometry)
        return false;
    // Compared with the clamped whole-pixel extent, so a request for 800.6 counts as taken at 800.
    const bool taken = geometry->width == extent[0] && geometry->height == extent[1];
    if (!taken) {
        // A window manager or the host had the request redirected to it: if
        // it grants it later, this one, granted after, undoes it.
        const uint32_t kept[] = {geometry->width, geometry->height};
        xcb_configure_window(c, parent, kExtentMask, kept);
        connection->flush();
    }
    free(geometry);
    return taken;
}

bool X11PlatformFrame::getSize(CRect& outSize) const
{
    outSize = size;
    return true;
}

// One round trip for place and buttons. The place is relative to the window and may lie outside
// it; on failure neither output is touched.
bool X11PlatformFrame::queryPointer(CPoint& position, uint16_t& state) const
{
    if (!windowAlive)
        return false;
    xcb_connection_t* c = connection->get();
    xcb_query_pointer_reply_t* reply = xcb_query_pointer_reply(c, xcb_query_pointer(c, window), nullptr);
    // On another screen of the display the pointer has no place in our window.
    const bool known = reply && reply->same_screen;
    if (known) {
        position = CPoint(reply->win_x, reply->win_y);
        state = reply->mask;
    }
    free(reply);
    return known;
}

bool X11PlatformFrame::getCurrentMousePosition(CPoint& position) const
{
    uint16_t state = 0;
    return queryPointer(position, state);
}

bool X11PlatformFrame::getCurrentMouseButtons(CButtonState& buttons) const
{
    CPoint position;
    uint16_t state = 0;
    if (!queryPointer(position, state))
        return false;
    buttons = CButtonState(X11::buttonStateFromState(state));
    return true;
}

// Paints at once, before returning, and then copies the painted part to the window.
bool X11PlatformFrame::invalidRect(const CRect& rect)
{
    if (!frame || !backBuffer)
        return false;
    const CRect whole(0, 0, backBuffer->getWidth(), backBuffer->getHeight());
    const CRect painted = redrawFrameRegion(*frame, backBuffer->getSurface(), whole, rect);
    // Only a single paint that covers the whole buffer counts. In a buffer of 200 by 100, painting
    // the left half and later the right half leaves the mark unset.
    if (painted.left <= 0 && painted.top <= 0 && painted.right >= whole.right && painted.bottom >= whole.bottom)
        backBufferComplete = true;
    // Tested again because the drawing runs the frame's views, which may have closed the frame.
    if (windowAlive && backBuffer) {
        backBuffer->present(window, painted);
        connection->flush();
    }
    return true;
}

// The caller must have checked that there is a back buffer.
void X11PlatformFrame::repaintAll()
{
    invalidRect(CRect(0, 0, backBuffer->getWidth(), backBuffer->getHeight()));
}

bool X11PlatformFrame::showTooltip(const CRect& rect, const char* utf8Text)
{
    CRect onRoot;
    if (!rectOnRoot(rect, onRoot))
        return false;
    const CPoint origin(onRoot.left, onRoot.bottom);
    // The old tip has to be taken off the connection's targets before its object is replaced, or
    // its window id would stay registered.
    hideTooltip();
    tooltip = std::make_unique<X11::TooltipWindow>(*connection, origin, X11::monitorAt(*connection, origin),
                                                   utf8Text ? utf8Text : "");
    // The tip's exposures arrive at this frame's handleEvent too, which is why the handlers
    // compare window ids.
    connection->addTarget(tooltip->getWindow(), this);
    return true;
}

bool X11PlatformFrame::hideTooltip()
{
    // Must come before the reset, since the id is read from the tooltip object.
    if (tooltip && connection)
        connection->removeTarget(tooltip->getWindow());
    tooltip.reset();
    return true;
}

uint32_t X11PlatformFrame::getTooltipWindow() const
{
    return tooltip ? tooltip->getWindow() : 0;
}

COffscreenContext* X11PlatformFrame::createOffscreenContext(CCoord width, CCoord height, double scaleFactor)
{
    return COffscreenContext::create(CPoint(width, height), scaleFactor);
}

void X11PlatformFrame::handleEvent(const xcb_generic_event_t& event)
{
    // A view may close the frame from inside its handler.
    remember();
    // The dialogs a view runs from here, modally, belong to the host's window.
    const ScopedDialogParent dialogs(this);
    // The top bit marks an event another client sent; masking it off treats 0x8c like 0x0c, an
    // exposure. The cases break and do not return, so that the forget below is reached.
    switch (event.response_type & 0x7f) {
    case XCB_EXPOSE:
        onExpose(reinterpret_cast<const xcb_expose_event_t&>(event));
        break;
    case XCB_BUTTON_PRESS:
        onButtonPress(reinterpret_cast<const xcb_button_press_event_t&>(event));
        break;
    case XCB_BUTTON_RELEASE:
        onButtonRelease(reinterpret_cast<const xcb_button_release_event_t&>(event));
        break;
    case XCB_MOTION_NOTIFY: {
        const auto& motion = reinterpret_cast<const xcb_motion_notify_event_t&>(event);
        onPointerMoved(CPoint(motion.event_x, motion.event_y), X11::buttonStateFromState(motion.state));
        break;
    }
    case XCB_ENTER_NOTIFY:
        onEnter(reinterpret_cast<const xcb_enter_notify_event_t&>(event));
        break;
    case XCB_LEAVE_NOTIFY:
        onLeave(reinterpret_cast<const xcb_leave_notify_event_t&>(event));
        break;
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE:
        onKey(reinterpret_cast<const xcb_key_press_event_t&>(event), (event.response_type & 0x7f) == XCB_KEY_PRESS);
        break;
    case XCB_FOCUS_IN:
    case XCB_FOCUS_OUT: {
        const auto& focus = reinterpret_cast<const xcb_focus_in_event_t&>(event);
        // Inferior means the focus moved between this window and a child of it; pointer means the
        // window is told merely because the pointer is in it. Neither changes whether the window
        // itself holds the focus.
        if (focus.detail != XCB_NOTIFY_DETAIL_INFERIOR && focus.detail != XCB_NOTIFY_DETAIL_POINTER)
            focused = (event.response_type & 0x7f) == XCB_FOCUS_IN;
        break;
    }
    case XCB_DESTROY_NOTIFY:
        if (reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window == window) {
            // The host destroyed its window with ours inside.
            windowAlive = false;
            focused = false;
            // The tip lies on the root window, so it does not vanish along with the host's window.
            // The connection and the buffer stay until releaseWindow.
            hideTooltip();
        }
        break;
    default:
        break;
    }
    forget();
}

void X11PlatformFrame::dialogWillRun()
{
    // Gone from the screen at once. The editor shows a hint only from its
    // idle, which cannot run while the dialog runs inside this event.
    hideTooltip();
}

uint32_t X11PlatformFrame::topLevelWindow()
{
    // The frame may have closed while the view that runs the dialog handled the event.
    if (!connection || !windowAlive)
        return 0;
    // Looked up afresh from the host's window, which may have been placed under another parent
    // since the last dialog.
    return X11::topLevelWindowOf(*connection, parent);
}

void X11PlatformFrame::adoptWindowsOf(pid_t program, uint32_t topLevel)
{
    if (connection && !connection->hasFailed())
        X11::makeTransientFor(*connection, program, topLevel);
}

void X11PlatformFrame::onExpose(const xcb_expose_event_t& event)
{
    if (tooltip && event.window == tooltip->getWindow()) {
        tooltip->handleExpose(event);
        return;
    }
    if (!backBuffer || !windowAlive)
        return;
    // Until the frame has drawn the whole buffer once, an exposure draws it.
    if (!backBufferComplete && frame)
        repaintAll();
    // The repaint above may have closed the frame and dropped the buffer. An event at (10, 20) of
    // 30 by 40 becomes the rect (10, 20, 40, 60).
    if (backBuffer) {
        backBuffer->repair(window, CRect(event.x, event.y, event.x + event.width, event.y + event.height));
        connection->flush();
    }
}

void X11PlatformFrame::onButtonPress(const xcb_button_press_event_t& event)
{
    if (!frame || event.event != window)
        return;
    const CPoint where(event.event_x, event.event_y);
    CMouseWheelAxis axis = kMouseWheelAxisY;
    float distance = 0;
    // X reports wheel steps as button presses, so they are sorted out first and never reach the
    // click counter.
    if (X11::wheelFromDetail(event.detail, axis, distance)) {
        frame->platformOnMouseWheel(where, axis, distance, CButtonState(X11::buttonStateFromState(event.state)));
        return;
    }
    const int32_t button = X11::buttonFromDetail(event.detail);
    if (!button)
        return;
    // The state word of a press describes the moment before it, so the new button is added by
    // hand.
    int32_t buttons = button | modifierBits(event.state);
    if (clicks.press(button, where, event.time))
        buttons |= kDoubleClick;
    // No real move carries -1, so the next motion gets through even at the same place with the
    // same buttons.
    lastMoveButtons = -1;
    CPoint point = where;
    frame->platformOnMouseDown(point, CButtonState(buttons));
}

void X11PlatformFrame::onButtonRelease(const xcb_button_release_event_t& event)
{
    const int32_t button = X11::buttonFromDetail(event.detail);
    if (!frame || !button || event.event != window)
        return;
    CPoint where(event.event_x, event.event_y);
    lastMoveButtons = -1;
    frame->platformOnMouseUp(where, CButtonState(button | modifierBits(event.state)));
    // The state word still holds the button just released.
    const int32_t stillHeld = X11::buttonStateFromState(event.state) & kMouseButtonsMask & ~button;
    // Delivers the exit that onLeave held back, once the last button is up. If left and right are
    // held and left is released, right remains in stillHeld and the exit waits. The frame is
    // tested again because the mouse-up may have closed it.
    if (frame && leftWhilePressed && !stillHeld) {
        leftWhilePressed = false;
        frame->platformOnMouseExited(where, CButtonState(modifierBits(event.state)));
    }
}

void X11PlatformFrame::onPointerMoved(const CPoint& where, int32_t buttons)
{
    if (!frame || (where == lastMoveWhere && buttons == lastMoveButtons))
        return;
    // Recorded before the callback, so that a move arriving while the frame handles this one is
    // compared with the current values.
    lastMoveWhere = where;
    lastMoveButtons = buttons;
    CPoint point = where;
    frame->platformOnMouseMoved(point, CButtonState(buttons));
}

void X11PlatformFrame::onEnter(const xcb_enter_notify_event_t& event)
{
    if (event.event != window || event.detail == XCB_NOTIFY_DETAIL_INFERIOR)
        return;
    // The pointer came back during the drag, so no exit is owed at the release. The entry itself
    // is passed on as a move.
    leftWhilePressed = false;
    onPointerMoved(CPoint(event.event_x, event.event_y), X11::buttonStateFromState(event.state));
}

void X11PlatformFrame::onLeave(const xcb_leave_notify_event_t& event)
{
    if (!frame || event.event != window || event.detail == XCB_NOTIFY_DETAIL_INFERIOR)
        return;
    lastMoveButtons = -1;
    // A drag that leaves the window goes on (the server keeps sending us the
    // pointer until the release), so the views hear of the exit then.
    if (event.mode == XCB_NOTIFY_MODE_NORMAL && (event.state & kButtonMasks)) {
        // Applies to ordinary crossings only: a leave caused by a grab has another mode and is
        // reported at once, even with a button down.
        leftWhilePressed = true;
        return;
    }
    CPoint where(event.event_x, event.event_y);
    frame->platformOnMouseExited(where, CButtonState(X11::buttonStateFromState(event.state)));
}

void X11PlatformFrame::onKey(const xcb_key_press_event_t& event, bool down)
{
    if (!frame || !connection)
        return;
    const uint32_t keysym = connection->getKeyboard().keysymFor(event.detail, event.state);
    VstKeyCode key = X11::keyCodeFor(keysym, X11::modifiersFromState(event.state));
    // Keys with neither a character nor a virtual code are dropped, on press and release alike.
    if (key.character == 0 && key.virt == VKEY_NONE)
        return;
    if (down)
        frame->platformOnKeyDown(key);
    else
        frame->platformOnKeyUp(key);
}

}  // namespace VSTGUI
