/*
 * Asks the server for its monitors on each call and keeps no copy, so a changed arrangement shows
 * up at the next query. Both the search by point and the screen list build on queryMonitors, which
 * falls back to the whole screen and so returns at least one area.
 */
#include "X11Monitors.h"

#include "X11Connection.h"

#include <xcb/randr.h>

#include <cstdlib>

namespace VSTGUI::X11 {

namespace {

bool hasMonitorList(xcb_connection_t* c)
{
    // xcb caches this answer and owns it, so it must not be freed, unlike the version reply below.
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, &xcb_randr_id);
    if (!extension || !extension->present)
        return false;
    xcb_randr_query_version_reply_t* version =
        xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 5), nullptr);
    // Accepts 1.5 and later minors, and any higher major: 2.0 passes by its major number although
    // its minor is below 5. A failed query gives null and counts as unsupported.
    const bool supported = version && (version->major_version > 1 || version->minor_version >= 5);
    free(version);
    return supported;
}

}  // namespace

std::vector<MonitorArea> queryMonitors(Connection& connection)
{
    std::vector<MonitorArea> monitors;
    xcb_connection_t* c = connection.get();
    if (hasMonitorList(c)) {
        xcb_randr_get_monitors_reply_t* reply =
            xcb_randr_get_monitors_reply(c, xcb_randr_get_monitors(c, connection.getRoot(), 1), nullptr);
        if (reply) {
            for (auto it = xcb_randr_get_monitors_monitors_iterator(reply); it.rem; xcb_randr_monitor_info_next(&it)) {
                const xcb_randr_monitor_info_t& info = *it.data;
                // Areas without extent are dropped; if none remain, the fallback below applies.
                if (info.width > 0 && info.height > 0)
                    monitors.push_back({info.x, info.y, info.width, info.height, info.primary != 0});
            }
            free(reply);
        }
    }
    if (monitors.empty()) {
        const xcb_screen_t* screen = connection.getScreen();
        monitors.push_back({0, 0, screen->width_in_pixels, screen->height_in_pixels, true});
    }
    return monitors;
}

CRect monitorAt(Connection& connection, const CPoint& point)
{
    // The monitor list is never empty: the fallback is never taken.
    return monitorFor(queryMonitors(connection), point, CRect());
}

std::vector<NSRect> listScreenFrames()
{
    Connection* connection = Connection::current();
    return connection ? toScreenFrames(queryMonitors(*connection)) : std::vector<NSRect>();
}

}  // namespace VSTGUI::X11
