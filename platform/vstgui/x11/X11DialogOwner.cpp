/*
 * Climbs from an embedded window to the top-level one above it, and ties another program's dialogs
 * to an owner window. Both tasks ask the server and wait for its replies, holding no state between
 * calls. A window may vanish between two requests, so a missing reply counts as a property that is
 * not there, an empty list or the end of the climb.
 */
#include "X11DialogOwner.h"

#include <cstdlib>
#include <vector>

namespace VSTGUI::X11 {

namespace {

bool hasProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property)
{
    // Asks for no data: the reply's type alone tells, being None when the property is missing.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr);
    const bool has = reply && reply->type != XCB_NONE;
    free(reply);
    return has;
}

// The window ids of a property of 32-bit items; empty when it is not there.
std::vector<uint32_t> windowList(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property)
{
    std::vector<uint32_t> items;
    if (property == XCB_NONE)
        return items;
    // The limit counts 32-bit units, so at most 4096 ids come back; the reply's length is in
    // bytes, and 12 of them make 3 ids.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr);
    if (reply && reply->format == 32) {
        const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        items.assign(values, values + xcb_get_property_value_length(reply) / 4);
    }
    free(reply);
    return items;
}

std::vector<xcb_window_t> childrenOf(xcb_connection_t* c, xcb_window_t window)
{
    std::vector<xcb_window_t> children;
    if (xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr)) {
        const xcb_window_t* list = xcb_query_tree_children(tree);
        children.assign(list, list + xcb_query_tree_children_length(tree));
        free(tree);
    }
    return children;
}

}  // namespace

// Say the editor lies in a client window, the client in a frame and the frame in the root. With
// WM_STATE on the client, the climb goes one step up and returns the client; with no window
// marked, it ends at the frame, whose parent is the root.
xcb_window_t topLevelWindowOf(Connection& connection, xcb_window_t window)
{
    xcb_connection_t* c = connection.get();
    const xcb_atom_t wmState = internAtom(c, "WM_STATE", true);
    xcb_window_t current = window;
    for (;;) {
        if (wmState != XCB_NONE && hasProperty(c, current, wmState))
            return current;
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, current), nullptr);
        if (!tree)
            return 0;
        const xcb_window_t parent = tree->parent;
        const xcb_window_t root = tree->root;
        free(tree);
        // Reached when `window` is the root itself, which has no parent.
        if (parent == XCB_NONE)
            return 0;
        if (parent == root)
            return current;
        current = parent;
    }
}

void makeTransientFor(Connection& connection, pid_t program, xcb_window_t owner)
{
    xcb_connection_t* c = connection.get();
    const xcb_atom_t processId = internAtom(c, "_NET_WM_PID", true);
    if (processId == XCB_NONE)
        return;
    // Without a window manager the dialogs are the root's children; with one,
    // they sit in its frames, and it lists them.
    std::vector<xcb_window_t> candidates = childrenOf(c, connection.getRoot());
    for (uint32_t client : windowList(c, connection.getRoot(), internAtom(c, "_NET_CLIENT_LIST", true)))
        candidates.push_back(client);

    // One round trip for all of them: the requests first, then the replies.
    std::vector<xcb_get_property_cookie_t> processIds;
    for (xcb_window_t window : candidates)
        processIds.push_back(xcb_get_property(c, 0, window, processId, XCB_ATOM_CARDINAL, 0, 1));
    std::vector<xcb_window_t> ofProgram;
    for (size_t i = 0; i < candidates.size(); ++i) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(c, processIds[i], nullptr);
        // A property of another type comes back with no data, so the length is checked before the
        // value is read.
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 4 &&
            *static_cast<const uint32_t*>(xcb_get_property_value(reply)) == uint32_t(program))
            ofProgram.push_back(candidates[i]);
        free(reply);
    }
    for (xcb_window_t window : ofProgram) {
        xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
        // The program's hidden leader windows and its popups belong to no one.
        const bool dialog = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
                            !attributes->override_redirect;
        free(attributes);
        // An owner already set stays. A window in both lists is met twice, but the server handles
        // requests in order, so the second look finds the property written by the first.
        if (dialog && !hasProperty(c, window, XCB_ATOM_WM_TRANSIENT_FOR))
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                                &owner);
    }
    // The last change may still sit in the output buffer.
    connection.flush();
}

}  // namespace VSTGUI::X11
