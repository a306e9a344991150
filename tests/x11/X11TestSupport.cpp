/*
 * Plays the host application towards the editor: TestHost has its own connection to the X server,
 * owns the parent window and sends pointer and key input through the XTEST extension, while the
 * editor answers on a separate connection. The server keeps no order between two clients, so the
 * input calls end in sync(), and pumpEditors then lets the editor's side catch up before a test
 * looks. The fixtures build on each other, from server to host to parent window to frame, and a
 * step that skips or fails stops those above it. TearDown closes the frame and checks that the
 * editor's connection went with it.
 */
#include "X11TestSupport.h"

#include "PlatformRunLoop.h"
#include "XvfbServer.h"
#include "x11/X11Connection.h"
#include "x11/X11PlatformFrame.h"

#include <xcb/xtest.h>

#include <cstdio>
#include <cstdlib>

TestHost::TestHost()
{
    int screenNumber = 0;
    connection = xcb_connect(nullptr, &screenNumber);
    // xcb_connect returns an object even when it fails, so the error has to be asked for. The
    // destructor may disconnect such an object too.
    if (xcb_connection_has_error(connection))
        return;
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    screen = screens.data;
}

TestHost::~TestHost()
{
    xcb_disconnect(connection);
}

xcb_window_t TestHost::makeWindow(int x, int y, int width, int height)
{
    const xcb_window_t window = xcb_generate_id(connection);
    // The values must stand in the order of their mask bits, the back pixel before the event mask,
    // whatever the order in the mask expression.
    const uint32_t values[] = {screen->black_pixel, XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, int16_t(x), int16_t(y),
                      uint16_t(width), uint16_t(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    xcb_map_window(connection, window);
    // The window must exist on the server before the editor, another client, is told to embed
    // itself in it.
    sync();
    return window;
}

void TestHost::destroyWindow(xcb_window_t window)
{
    xcb_destroy_window(connection, window);
    sync();
}

std::vector<xcb_window_t> TestHost::children(xcb_window_t window)
{
    std::vector<xcb_window_t> result;
    if (auto* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr)) {
        const xcb_window_t* list = xcb_query_tree_children(tree);
        // The list lies inside the reply, so it is copied before the reply is freed. A window that
        // is gone gives no reply and an empty result.
        result.assign(list, list + xcb_query_tree_children_length(tree));
        free(tree);
    }
    return result;
}

std::vector<xcb_window_t> TestHost::floatingWindows()
{
    std::vector<xcb_window_t> found;
    for (xcb_window_t child : children(root())) {
        const WindowState windowState = state(child);
        // Popups set override-redirect to keep window managers away from them. The windows of
        // makeWindow do not, which keeps the host's own parent out of the list.
        if (windowState.viewable && windowState.overrideRedirect)
            found.push_back(child);
    }
    return found;
}

WindowState TestHost::state(xcb_window_t window)
{
    WindowState state;
    auto* attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
    auto* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    // The geometry reply gives a position relative to the window's parent, so the place on the
    // root comes from translating the window's origin.
    auto* position = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, screen->root, 0, 0), nullptr);
    // A window destroyed before or between the three requests leaves at least one reply null, and
    // the state then keeps its defaults. Freeing a null reply does nothing.
    if (attributes && geometry && position) {
        state.exists = true;
        state.viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        state.overrideRedirect = attributes->override_redirect;
        state.onRoot = VSTGUI::CRect(position->dst_x, position->dst_y, position->dst_x + geometry->width,
                                     position->dst_y + geometry->height);
    }
    free(attributes);
    free(geometry);
    free(position);
    return state;
}

Screenshot TestHost::capture(xcb_window_t window)
{
    Screenshot shot;
    auto* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (!geometry)
        return shot;
    shot.width = geometry->width;
    shot.height = geometry->height;
    free(geometry);
    auto* image = xcb_get_image_reply(connection,
                                      xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                                    uint16_t(shot.width), uint16_t(shot.height), ~0u),
                                      nullptr);
    if (!image)
        return Screenshot();
    // Depth 24 at 32 bits a pixel, as Xvfb keeps it.
    const auto* data = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image));
    shot.pixels.assign(data, data + size_t(shot.width) * size_t(shot.height));
    // At depth 24 the top byte carries no colour and may hold anything. Cleared, a pixel compares
    // directly with a value such as 0x204060.
    for (uint32_t& pixel : shot.pixels)
        pixel &= 0xffffff;
    free(image);
    return shot;
}

void TestHost::setFocus(xcb_window_t window)
{
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    sync();
}

xcb_window_t TestHost::focus()
{
    xcb_window_t result = XCB_NONE;
    if (auto* reply = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)) {
        result = reply->focus;
        free(reply);
    }
    return result;
}

void TestHost::moveTo(int x, int y)
{
    xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, screen->root, int16_t(x), int16_t(y), 0);
    sync();
}

void TestHost::button(int number, bool down)
{
    xcb_test_fake_input(connection, down ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, uint8_t(number), XCB_CURRENT_TIME,
                        XCB_NONE, 0, 0, 0);
    sync();
}

void TestHost::key(uint32_t keysym, bool down)
{
    // The keycode comes from the editor's own view of the keyboard, so a key can be typed only
    // while a frame is open and after the editor has taken in a new map.
    VSTGUI::X11::Connection* plugIn = VSTGUI::X11::Connection::current();
    const xcb_keycode_t code = plugIn ? plugIn->getKeyboard().keycodeFor(keysym) : 0;
    // Zero is no X keycode and stands for a missing connection or key. The ASSERT returns before
    // any input is sent.
    ASSERT_NE(code, 0) << "no key types " << std::hex << keysym;
    xcb_test_fake_input(connection, down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                        0);
    sync();
}

void TestHost::ownPrimary(xcb_window_t owner, std::string text)
{
    primaryText = std::move(text);
    xcb_set_selection_owner(connection, owner, XCB_ATOM_PRIMARY, XCB_CURRENT_TIME);
    sync();
}

int TestHost::answerSelectionRequests()
{
    // Brings requests the server has already passed on into this connection's queue, since the
    // poll below does not wait.
    sync();
    int answered = 0;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
        // The top bit marks events sent by another client and is masked off to get the type.
        // Events of other types are dropped here.
        if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST) {
            const auto& request = *reinterpret_cast<xcb_selection_request_event_t*>(event);
            // The property is written before the notice goes out, because the requestor reads it
            // as soon as the notice arrives.
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, request.property, request.target,
                                8, uint32_t(primaryText.size()), primaryText.data());
            xcb_selection_notify_event_t notify = {};
            notify.response_type = XCB_SELECTION_NOTIFY;
            notify.time = request.time;
            notify.requestor = request.requestor;
            notify.selection = request.selection;
            notify.target = request.target;
            notify.property = request.property;
            xcb_send_event(connection, 0, request.requestor, 0, reinterpret_cast<const char*>(&notify));
            ++answered;
        }
        free(event);
    }
    sync();
    return answered;
}

void TestHost::holdTopLevelWindows()
{
    // Makes this client stand where a window manager would: requests of other clients to map or
    // resize top-level windows arrive here as events and are not carried out. The server grants
    // this to one client at a time.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    sync();
}

std::vector<VSTGUI::CPoint> TestHost::heldSizeRequests()
{
    sync();
    std::vector<VSTGUI::CPoint> sizes;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
        if ((event->response_type & 0x7f) == XCB_CONFIGURE_REQUEST) {
            const auto& request = *reinterpret_cast<xcb_configure_request_event_t*>(event);
            sizes.emplace_back(request.width, request.height);
        }
        free(event);
    }
    return sizes;
}

void TestHost::sync()
{
    // The answer itself is of no use. The server handles a client's requests in order, so once
    // this reply is here all earlier ones have been processed.
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

void pumpEditors(TestHost& host)
{
    host.sync();
    // The editor's connection may be missing, as after the last frame has closed. It is asked for
    // again after idle(), which may have closed or opened a frame.
    if (VSTGUI::X11::Connection* connection = VSTGUI::X11::Connection::current())
        connection->roundTrip();
    VSTGUI::PlatformRunLoop::idle();
    // What the editors asked for in answer has been done when the test looks.
    if (VSTGUI::X11::Connection* connection = VSTGUI::X11::Connection::current())
        connection->roundTrip();
}

void X11Fixture::SetUp()
{
    std::string why;
    if (!XvfbServer::start(why))
        GTEST_SKIP() << why;
    host = std::make_unique<TestHost>();
    ASSERT_TRUE(host->isConnected());
}

void EmbeddedFrame::SetUp()
{
    X11Fixture::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    // So that the pointer enters the frame only when a test moves it there.
    host->moveTo(1200, 780);
    parent = host->makeWindow(kParentX, kParentY, 300, 200);
    frame = openFrame(parent, VSTGUI::CRect(0, 0, 200, 100));
    ASSERT_NE(frame, nullptr);
}

void EmbeddedFrame::TearDown()
{
    // Runs after a skipped or failed SetUp too, when there may be no frame, and after tests that
    // closed theirs and cleared the pointer.
    if (frame)
        frame->close();
    EXPECT_EQ(VSTGUI::X11::Connection::current(), nullptr) << "the last frame closes the connection";
}

VSTGUI::CFrame* EmbeddedFrame::openFrame(xcb_window_t window, const VSTGUI::CRect& size)
{
    auto* opened = new VSTGUI::CFrame(size, nullptr);
    if (!opened->open(reinterpret_cast<void*>(uintptr_t(window)), VSTGUI::PlatformType::kX11EmbedWindowID)) {
        // Closing also gives up the frame's reference, so a frame that did not open needs no
        // further release.
        opened->close();
        return nullptr;
    }
    // The window is on the screen before the test works with it.
    VSTGUI::X11::Connection::current()->roundTrip();
    return opened;
}

VSTGUI::X11PlatformFrame* EmbeddedFrame::platform(VSTGUI::CFrame* of) const
{
    // The cast holds for frames opened on an X11 window, as openFrame does; it must not be used on
    // a headless one.
    return static_cast<VSTGUI::X11PlatformFrame*>((of ? of : frame)->getPlatformFrame());
}

std::string hex(int32_t value)
{
    char text[16];
    // The cast shows negative values as their bits, so -1 gives "0xffffffff". That longest result
    // takes 11 bytes with its terminator and fits the buffer.
    std::snprintf(text, sizeof text, "0x%x", unsigned(value));
    return text;
}
