// Where an editor's dialogs belong on an X server: the host's top-level
// window above the window the editor is in (the one a window manager manages,
// or the one below the root), named while the frame hands a view the user's
// input; and a dialog program's windows that belong to no window, claimed
// for it.
#include "X11TestSupport.h"

#include "DialogParent.h"
#include "x11/X11Connection.h"
#include "x11/X11DialogOwner.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace VSTGUI;

namespace {

class DialogOwner : public EmbeddedFrame {
protected:
    X11::Connection& plugIn() { return *X11::Connection::current(); }

    xcb_window_t childOf(xcb_window_t parentWindow, bool mapped = true, bool overrideRedirect = false)
    {
        const xcb_window_t window = xcb_generate_id(host->get());
        const uint32_t values[] = {overrideRedirect ? 1u : 0u};
        xcb_create_window(host->get(), XCB_COPY_FROM_PARENT, window, parentWindow, 0, 0, 50, 50, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, values);
        if (mapped)
            xcb_map_window(host->get(), window);
        host->sync();
        return window;
    }
    void setCardinals(xcb_window_t window, const char* name, xcb_atom_t type, const std::vector<uint32_t>& values)
    {
        const xcb_atom_t atom = X11::internAtom(host->get(), name);
        xcb_change_property(host->get(), XCB_PROP_MODE_REPLACE, window, atom, type, 32, uint32_t(values.size()),
                            values.data());
        host->sync();
    }
    void markManaged(xcb_window_t window)
    {
        setCardinals(window, "WM_STATE", X11::internAtom(host->get(), "WM_STATE"), {1, XCB_NONE});
    }
    std::optional<uint32_t> transientFor(xcb_window_t window)
    {
        auto* reply = xcb_get_property_reply(
            host->get(), xcb_get_property(host->get(), 0, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1),
            nullptr);
        std::optional<uint32_t> owner;
        if (reply && xcb_get_property_value_length(reply) == 4)
            owner = *static_cast<const uint32_t*>(xcb_get_property_value(reply));
        free(reply);
        return owner;
    }
};

TEST_F(DialogOwner, TheTopLevelWindowIsTheManagedOneOrElseTheOneBelowTheRoot)
{
    const xcb_window_t child = childOf(parent);
    const xcb_window_t managerFrame = host->makeWindow(500, 100, 300, 300);
    const xcb_window_t managed = childOf(managerFrame);
    markManaged(managed);
    const xcb_window_t inManaged = childOf(childOf(managed));
    const xcb_window_t gone = host->makeWindow(10, 10, 10, 10);
    host->destroyWindow(gone);
    struct Case {
        const char* name;
        xcb_window_t window;
        xcb_window_t topLevel;
    };
    const Case cases[] = {
        {"the host's window below the root", parent, parent},
        {"a child of it", child, parent},
        {"a grandchild", childOf(child), parent},
        {"a window the manager manages, in its frame", managed, managed},
        {"a grandchild of that one", inManaged, managed},
        {"the root", host->root(), 0},
        {"a window that is gone", gone, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(X11::topLevelWindowOf(plugIn(), c.window), c.topLevel) << c.name;
}

constexpr uint32_t kProgram = 424242;

TEST_F(DialogOwner, AProgramsShownWindowsThatBelongToNoWindowAreClaimed)
{
    const xcb_window_t owner = parent;
    const xcb_window_t someoneElse = host->makeWindow(600, 600, 20, 20);
    const auto ofProgram = [&](xcb_window_t window, uint32_t program = kProgram) {
        setCardinals(window, "_NET_WM_PID", XCB_ATOM_CARDINAL, {program});
        return window;
    };
    const xcb_window_t dialog = ofProgram(childOf(host->root()));
    const xcb_window_t ownedAlready = ofProgram(childOf(host->root()));
    setCardinals(ownedAlready, "WM_TRANSIENT_FOR", XCB_ATOM_WINDOW, {someoneElse});
    const xcb_window_t hidden = ofProgram(childOf(host->root(), false));
    const xcb_window_t popup = ofProgram(childOf(host->root(), true, true));
    const xcb_window_t anotherProgram = ofProgram(childOf(host->root()), kProgram + 1);
    // With a window manager, the dialog sits in its frame, and it lists it.
    const xcb_window_t inFrame = ofProgram(childOf(childOf(host->root())));
    setCardinals(host->root(), "_NET_CLIENT_LIST", XCB_ATOM_WINDOW, {inFrame});

    X11::makeTransientFor(plugIn(), pid_t(kProgram), owner);
    host->sync();
    EXPECT_EQ(transientFor(dialog), owner);
    EXPECT_EQ(transientFor(inFrame), owner);
    EXPECT_EQ(transientFor(ownedAlready), someoneElse) << "a window that belongs to one keeps it";
    EXPECT_EQ(transientFor(hidden), std::nullopt) << "a program's hidden leader";
    EXPECT_EQ(transientFor(popup), std::nullopt);
    EXPECT_EQ(transientFor(anotherProgram), std::nullopt);
    xcb_delete_property(host->get(), host->root(), X11::internAtom(host->get(), "_NET_CLIENT_LIST"));
    host->sync();
}

// Notes the window that the dialogs it would run belong to.
class DialogRunningView : public CView {
public:
    DialogRunningView(const CRect& size, std::vector<uint32_t>& owners) : CView(size), owners(owners) {}

    CMouseEventResult onMouseDown(CPoint&, const CButtonState&) override
    {
        DialogParent* parent = currentDialogParent();
        owners.push_back(parent ? parent->topLevelWindow() : 0);
        return kMouseEventHandled;
    }

private:
    std::vector<uint32_t>& owners;
};

TEST_F(DialogOwner, WhatAViewRunsOnAClickBelongsToTheHostsTopLevelWindow)
{
    // A second host, whose editor window is a child of its top-level window.
    const xcb_window_t topLevel = host->makeWindow(500, 100, 300, 200);
    const xcb_window_t editorParent = childOf(topLevel);
    CFrame* inChild = openFrame(editorParent, CRect(0, 0, 50, 50));
    ASSERT_NE(inChild, nullptr);
    std::vector<uint32_t> owners;
    frame->addView(new DialogRunningView(CRect(0, 0, 200, 100), owners));
    inChild->addView(new DialogRunningView(CRect(0, 0, 50, 50), owners));
    for (const CPoint& at : {CPoint(kParentX + 20, kParentY + 20), CPoint(500 + 20, 100 + 20)}) {
        host->moveTo(int(at.x), int(at.y));
        host->click(1);
        pumpEditors(*host);
    }
    EXPECT_EQ(owners, (std::vector<uint32_t>{parent, topLevel}));
    EXPECT_EQ(currentDialogParent(), nullptr) << "named only while the frame hands on an event";
    inChild->close();
}

}  // namespace
