/*
 * Opens the shared connection, reads its events and hands them to the target registered for their
 * window. dispatchPending pulls events through nextEvent and passes them to dispatch, which gives
 * keyboard changes to the keyboard and drops what no target wants. nextEvent and waitForEvents
 * share one event read ahead, `lookahead`, which goes out before newer ones. openConnection is a
 * plain pointer without a lock, so the calls belong on one thread.
 */
#include "X11Connection.h"

#include "PlatformRunLoop.h"
#include "X11Desktop.h"

#include <cairo.h>
#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace VSTGUI::X11 {

namespace {

Connection* openConnection = nullptr;

// More than a host's idle should ever find; a flood waits for the next idle.
constexpr int kMaxEventsPerDispatch = 1000;

// The window an event is about, and whether it is input (pointer, keys,
// crossing, focus), which a modal window keeps from the others.
xcb_window_t windowOf(const xcb_generic_event_t& event, bool& isInput)
{
    // The mask removes the bit that marks an event sent by a client: 161 (128 + 33) is a client
    // message just as 33 is.
    isInput = false;
    switch (event.response_type & 0x7f) {
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE:
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE:
    case XCB_MOTION_NOTIFY:
        isInput = true;
        return reinterpret_cast<const xcb_button_press_event_t&>(event).event;
    case XCB_ENTER_NOTIFY:
    case XCB_LEAVE_NOTIFY:
        isInput = true;
        return reinterpret_cast<const xcb_enter_notify_event_t&>(event).event;
    case XCB_FOCUS_IN:
    case XCB_FOCUS_OUT:
        isInput = true;
        return reinterpret_cast<const xcb_focus_in_event_t&>(event).event;
    case XCB_EXPOSE:
        return reinterpret_cast<const xcb_expose_event_t&>(event).window;
    // Structure notices also carry `event`, the window they were selected on; `window` is the one
    // they happened to, so a child's end is not taken for its parent's.
    case XCB_DESTROY_NOTIFY:
        return reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window;
    case XCB_UNMAP_NOTIFY:
        return reinterpret_cast<const xcb_unmap_notify_event_t&>(event).window;
    case XCB_MAP_NOTIFY:
        return reinterpret_cast<const xcb_map_notify_event_t&>(event).window;
    case XCB_CONFIGURE_NOTIFY:
        return reinterpret_cast<const xcb_configure_notify_event_t&>(event).window;
    case XCB_REPARENT_NOTIFY:
        return reinterpret_cast<const xcb_reparent_notify_event_t&>(event).window;
    case XCB_CLIENT_MESSAGE:
        return reinterpret_cast<const xcb_client_message_event_t&>(event).window;
    case XCB_SELECTION_NOTIFY:
        return reinterpret_cast<const xcb_selection_notify_event_t&>(event).requestor;
    default:
        return XCB_NONE;
    }
}

bool isMotion(const xcb_generic_event_t* event)
{
    return event && (event->response_type & 0x7f) == XCB_MOTION_NOTIFY;
}

// Closes a connection left open when the module goes away.
struct ShutdownAtUnload {
    ~ShutdownAtUnload() { Connection::shutdown(); }
} shutdownAtUnload;

}  // namespace

Connection* Connection::acquire()
{
    // A failed connection stays in place while it has users, so acquire gives null until the last
    // of them has released it.
    if (openConnection) {
        if (openConnection->hasFailed())
            return nullptr;
        openConnection->retain();
        return openConnection;
    }
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // With a display of :0.1 screenNumber is 1 and the loop takes one step; `rem` is 0 when the
    // server has no such screen.
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem) {
        xcb_disconnect(connection);
        return nullptr;
    }
    // `users` starts at 1, which is the caller's reference, so no retain follows.
    openConnection = new Connection(connection, screens.data);
    // From now on the editors' menus, popups and screens are this desktop's.
    installDesktopHooks();
    return openConnection;
}

Connection* Connection::current()
{
    return openConnection;
}

void Connection::shutdown()
{
    Connection* connection = openConnection;
    if (!connection)
        return;
    // Targets unregister themselves as they let go; each is told once.
    connection->retain();
    while (!connection->targets.empty()) {
        EventTarget* target = connection->targets.back().second;
        // Removed before the call, so the loop ends whether or not the target unregisters itself;
        // the list is read afresh each turn because connectionLost may change it.
        connection->targets.pop_back();
        target->connectionLost();
    }
    // Cancels the references still held: this release reaches 0 and deletes the object, so no
    // pointer to it may be used afterwards.
    connection->users = 1;
    connection->release();
}

Connection::Connection(xcb_connection_t* connection, xcb_screen_t* screen)
    : connection(connection), screen(screen), clock(PlatformRunLoop::kMaxCatchUpMilliseconds)
{
    keyboard.setUp(connection);
}

Connection::~Connection()
{
    free(lookahead);
    if (cairoDevice) {
        cairo_device_finish(cairoDevice);
        cairo_device_destroy(cairoDevice);
    }
    // The keyboard member is destroyed after this, which works because its destructor makes no
    // request to the server.
    xcb_disconnect(connection);
}

void Connection::release()
{
    if (--users > 0)
        return;
    if (openConnection == this)
        openConnection = nullptr;
    delete this;
}

xcb_visualtype_t* Connection::findVisual(xcb_visualid_t id, uint8_t* depth) const
{
    for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem; xcb_depth_next(&depths)) {
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals)) {
            if (visuals.data->visual_id == id) {
                if (depth)
                    *depth = depths.data->depth;
                return visuals.data;
            }
        }
    }
    return nullptr;
}

void Connection::addTarget(xcb_window_t window, EventTarget* target)
{
    removeTarget(window);
    targets.emplace_back(window, target);
}

void Connection::removeTarget(xcb_window_t window)
{
    std::erase_if(targets, [window](const auto& entry) { return entry.first == window; });
    // A modal target with no window left would keep input from the others for good. One set before
    // its first window is added is dropped here too, as addTarget calls this method first: add the
    // window, then set the target.
    if (modalTarget && std::none_of(targets.begin(), targets.end(),
                                    [this](const auto& entry) { return entry.second == modalTarget; }))
        modalTarget = nullptr;
}

// The caller frees the event. Take motions M1, M2, M3 in one window and then a button press: M1
// and M2 are freed, M3 is returned and the press waits in `lookahead` for the next call. A motion
// in another window ends the run likewise.
xcb_generic_event_t* Connection::nextEvent()
{
    xcb_generic_event_t* event = lookahead ? lookahead : xcb_poll_for_event(connection);
    lookahead = nullptr;
    // Of a run of motions in one window only the last one matters.
    while (isMotion(event)) {
        lookahead = xcb_poll_for_queued_event(connection);
        if (!isMotion(lookahead) || reinterpret_cast<xcb_motion_notify_event_t*>(lookahead)->event !=
                                        reinterpret_cast<xcb_motion_notify_event_t*>(event)->event)
            break;
        free(event);
        event = lookahead;
        lookahead = nullptr;
    }
    return event;
}

void Connection::dispatchPending()
{
    for (int count = 0; count < kMaxEventsPerDispatch; ++count) {
        xcb_generic_event_t* event = nextEvent();
        if (!event)
            break;
        dispatch(*event);
        free(event);
    }
}

void Connection::dispatch(const xcb_generic_event_t& event)
{
    if (event.response_type == 0) {
        ++errors;
        return;
    }
    if (keyboard.isKeyboardEvent(event)) {
        keyboard.handleEvent(event);
        return;
    }
    bool isInput = false;
    const xcb_window_t window = windowOf(event, isInput);
    // Looked up afresh for every event: handlers add and remove windows.
    auto entry = std::find_if(targets.begin(), targets.end(), [window](const auto& e) { return e.first == window; });
    if (entry == targets.end())
        return;
    // Copied out, as the handler may change `targets` and leave `entry` dangling.
    EventTarget* target = entry->second;
    if (isInput && modalTarget && target != modalTarget)
        return;
    target->handleEvent(event);
}

bool Connection::waitForEvents(int milliseconds)
{
    if (hasFailed())
        return false;
    // Requests still in the output buffer would not be answered while we wait.
    flush();
    // Events already read from the socket would not wake the poll below.
    if (!lookahead)
        lookahead = xcb_poll_for_queued_event(connection);
    if (lookahead)
        return true;
    pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
    poll(&descriptor, 1, milliseconds);
    // True after a timeout as well, so the caller may find no event to dispatch.
    return !hasFailed();
}

void Connection::roundTrip()
{
    // The server handles requests in order, so the reply to this small one shows that the earlier
    // ones are done.
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

void Connection::keepCairoDevice(cairo_device_t* device)
{
    if (!device || device == cairoDevice)
        return;
    if (cairoDevice) {
        cairo_device_finish(cairoDevice);
        cairo_device_destroy(cairoDevice);
    }
    cairoDevice = cairo_device_reference(device);
}

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name, bool onlyIfExists)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, onlyIfExists, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
    free(reply);
    return atom;
}

}  // namespace VSTGUI::X11
