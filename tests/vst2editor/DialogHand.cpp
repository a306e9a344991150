/*
 * Plays a user at dialog windows from a thread of its own: each step finds a new top-level window
 * by the process id it carries, reads its owner and modal state, sends it keys and polls until it
 * is no longer shown. The constructor starts the thread, and finish or the destructor joins it.
 * Until that join the thread alone works on the step, result and program lists; only the atomic
 * flag is meant to be read meanwhile. The first failing step ends the run, so there can be fewer
 * results than steps.
 */
#include "DialogHand.h"

#include "XtestKeyboard.h"
#include "x11/X11Connection.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>

namespace {

using Clock = std::chrono::steady_clock;

// Time enough for a dialog program to start on a busy machine.
constexpr auto kAppearLimit = std::chrono::seconds(20);
// The plug-in claims a dialog that names no owner within its 100 ms watch.
constexpr auto kOwnerLimit = std::chrono::seconds(3);
// The toolkit takes keys once its window has settled.
constexpr auto kSettle = std::chrono::milliseconds(700);
constexpr auto kGoLimit = std::chrono::seconds(10);
constexpr auto kPoll = std::chrono::milliseconds(50);

// The condition is tested before the clock, so it runs at least once, and a slow condition can
// overrun the limit.
bool waitFor(const std::function<bool()>& done, Clock::duration limit)
{
    const auto end = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > end)
            return false;
        std::this_thread::sleep_for(kPoll);
    }
    return true;
}

// The 32-bit items of a property; empty when it is not there.
std::vector<uint32_t> property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name)
{
    std::vector<uint32_t> items;
    // The length 64 counts 32-bit units, so at most 64 items are read.
    auto* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 64), nullptr);
    if (reply && reply->format == 32) {
        const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        // The value length is in bytes: three atoms give 12, and 12 / 4 is 3 items.
        items.assign(values, values + xcb_get_property_value_length(reply) / 4);
    }
    free(reply);
    return items;
}

bool viewable(xcb_connection_t* c, xcb_window_t window, bool* overrideRedirect = nullptr)
{
    // A window that is already destroyed yields a null reply and counts as not shown, which lets
    // the wait for a dialog's end succeed.
    auto* attributes = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    const bool shown = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    if (attributes && overrideRedirect)
        *overrideRedirect = attributes->override_redirect;
    free(attributes);
    return shown;
}

}  // namespace

DialogHand::DialogHand(std::vector<std::string> steps) : steps(std::move(steps))
{
    hand = std::thread([this] { run(); });
}

DialogHand::~DialogHand()
{
    finish();
}

const std::vector<SeenDialog>& DialogHand::finish()
{
    // A second call, such as the destructor's after an explicit finish, finds nothing to join.
    if (hand.joinable())
        hand.join();
    return seen;
}

void DialogHand::run()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (!xcb_connection_has_error(connection)) {
        for (const std::string& text : steps) {
            // The entry is added before the step runs, so a failed step still leaves its record.
            seen.emplace_back();
            if (!takeStep(connection, text, seen.back()))
                break;
        }
    }
    xcb_disconnect(connection);
    done = true;
}

bool DialogHand::takeStep(xcb_connection_t* c, const std::string& text, SeenDialog& dialog)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t processId = VSTGUI::X11::internAtom(c, "_NET_WM_PID");
    // The next dialog: a window that a program other than this one and those
    // of the steps before shows.
    xcb_window_t window = XCB_NONE;
    pid_t program = 0;
    const auto findDialog = [&] {
        auto* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
        if (!tree)
            return false;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree) && !window; ++i) {
            const std::vector<uint32_t> owner = property(c, children[i], processId);
            bool popup = false;
            // Windows without exactly one process id are passed over.
            if (owner.size() != 1 || pid_t(owner[0]) == getpid() ||
                std::find(programs.begin(), programs.end(), pid_t(owner[0])) != programs.end())
                continue;
            // Override-redirect windows, such as menus and tooltips, are not taken for dialogs.
            if (viewable(c, children[i], &popup) && !popup) {
                window = children[i];
                program = pid_t(owner[0]);
            }
        }
        free(tree);
        return window != XCB_NONE;
    };
    dialog.appeared = waitFor(findDialog, kAppearLimit);
    if (!dialog.appeared)
        return false;
    // Remembered by process, so another window of the same program is not taken as the next
    // dialog.
    programs.push_back(program);

    // Running out of time is no failure here: the owner is then recorded as XCB_NONE.
    waitFor([&] { return !property(c, window, XCB_ATOM_WM_TRANSIENT_FOR).empty(); }, kOwnerLimit);
    const std::vector<uint32_t> owner = property(c, window, XCB_ATOM_WM_TRANSIENT_FOR);
    dialog.transientFor = owner.empty() ? XCB_NONE : owner[0];
    const std::vector<uint32_t> states = property(c, window, VSTGUI::X11::internAtom(c, "_NET_WM_STATE"));
    const xcb_atom_t modal = VSTGUI::X11::internAtom(c, "_NET_WM_STATE_MODAL");
    dialog.modal = std::find(states.begin(), states.end(), modal) != states.end();

    std::this_thread::sleep_for(kSettle);
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    bool typed = true;
    // Control+A selects the present entry so that the typed text replaces it.
    if (!text.empty())
        typed = typeWithControl(c, XKB_KEY_a) && typeText(c, text);
    typed = typed && typeKeysym(c, XKB_KEY_Return);
    dialog.answered = typed && waitFor([&] { return !viewable(c, window); }, kGoLimit);
    // The step stays unanswered even if this signal closes the window.
    if (!dialog.answered)
        kill(program, SIGTERM);
    return dialog.answered;
}
