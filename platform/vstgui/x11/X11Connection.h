// The process's one connection to the X server, shared by every window of
// ours (frames, tooltips, popups, menus) and counted: the first user opens
// it, the last one closes it. Nothing reads it by itself: the host's idle
// dispatches what has arrived (PlatformRunLoop), and a modal menu reads it
// while it is open. Errors the server reports (a window destroyed under us)
// are counted and otherwise ignored.
#pragma once

#include "WallClockDriver.h"
#include "X11Keyboard.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <utility>
#include <vector>

struct _cairo_device;

namespace VSTGUI::X11 {

// Whatever owns a window of ours: it receives that window's events.
class EventTarget {
public:
    virtual void handleEvent(const xcb_generic_event_t& event) = 0;
    // The connection closes under the target (the module unloads): free the
    // server resources now and make no request afterwards.
    virtual void connectionLost() = 0;

protected:
    ~EventTarget() = default;
};

// The atom of `name`; with `onlyIfExists`, XCB_NONE when no client has named
// it yet (then no window carries a property of that name).
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name, bool onlyIfExists = false);

class Connection {
public:
    // The shared connection with one more user; null when no X server can
    // be reached (no $DISPLAY, a server that refuses us or has gone). The
    // first connection to open puts this desktop behind the editor's
    // desktop hooks (X11Desktop.h).
    static Connection* acquire();
    // The open connection, if any; no user is added.
    static Connection* current();
    // Closes the connection whatever its count, after telling every target.
    // Runs when the module is unloaded.
    static void shutdown();

    void retain() { ++users; }
    // The last release closes the connection and deletes this object.
    void release();
    int32_t getUserCount() const { return users; }

    xcb_connection_t* get() const { return connection; }
    xcb_screen_t* getScreen() const { return screen; }
    xcb_window_t getRoot() const { return screen->root; }
    Keyboard& getKeyboard() { return keyboard; }
    // A visual of the screen and its depth; null when the screen has none by that id.
    xcb_visualtype_t* findVisual(xcb_visualid_t id, uint8_t* depth = nullptr) const;

    void addTarget(xcb_window_t window, EventTarget* target);
    void removeTarget(xcb_window_t window);
    // The windows whose events go to a target.
    size_t getTargetCount() const { return targets.size(); }
    // While a modal target is set, pointer, key, crossing and focus events of
    // the other windows are dropped; they still redraw on exposure.
    void setModalTarget(EventTarget* target) { modalTarget = target; }
    EventTarget* getModalTarget() const { return modalTarget; }

    // Reads and dispatches every event that has arrived; never blocks. The
    // caller holds a reference: a handler may close the last window.
    void dispatchPending();
    // Blocks until something arrives or `milliseconds` pass; false when the
    // connection has failed.
    bool waitForEvents(int milliseconds);
    void flush() { xcb_flush(connection); }
    // Waits until the server has handled every request sent so far, so that
    // the events they cause have arrived.
    void roundTrip();

    uint64_t getErrorCount() const { return errors; }
    bool hasFailed() const { return xcb_connection_has_error(connection) != 0; }

    // cairo keeps a device per connection, which must be finished before the
    // connection closes; surfaces on this connection hand theirs here.
    void keepCairoDevice(_cairo_device* device);

    // The wall clock that moves the timers while this connection is open.
    WallClockDriver& getClock() { return clock; }

private:
    Connection(xcb_connection_t* connection, xcb_screen_t* screen);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    xcb_generic_event_t* nextEvent();
    void dispatch(const xcb_generic_event_t& event);

    xcb_connection_t* connection;
    xcb_screen_t* screen;
    Keyboard keyboard;
    WallClockDriver clock;
    std::vector<std::pair<xcb_window_t, EventTarget*>> targets;
    EventTarget* modalTarget = nullptr;
    xcb_generic_event_t* lookahead = nullptr;
    _cairo_device* cairoDevice = nullptr;
    uint64_t errors = 0;
    int32_t users = 1;
};

}  // namespace VSTGUI::X11
