// What the X11 tests share: a host of their own on the test's X server (its
// own connection, as a real host has), which makes the parent windows,
// types and clicks through the XTEST extension and takes screenshots; and
// a fixture that starts the server or skips.
#pragma once

#include "CFrame.h"

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace VSTGUI {
class X11PlatformFrame;
}

struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xRRGGBB

    uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

struct WindowState {
    bool exists = false;
    bool viewable = false;
    bool overrideRedirect = false;
    VSTGUI::CRect onRoot;
};

class TestHost {
public:
    TestHost();
    ~TestHost();
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    bool isConnected() const { return connection && !xcb_connection_has_error(connection); }
    xcb_connection_t* get() const { return connection; }
    xcb_window_t root() const { return screen->root; }

    // A mapped top-level window, as a host's editor window would be.
    xcb_window_t makeWindow(int x, int y, int width, int height);
    void destroyWindow(xcb_window_t window);
    std::vector<xcb_window_t> children(xcb_window_t window);
    WindowState state(xcb_window_t window);
    // The windows that float above the others: mapped children of the root
    // that bypass the window manager (popups, menus, tooltips).
    std::vector<xcb_window_t> floatingWindows();
    Screenshot capture(xcb_window_t window);
    void setFocus(xcb_window_t window);
    xcb_window_t focus();

    // The user's hand, in root pixels; keys by symbol, through the keymap of
    // the plug-in's connection.
    void moveTo(int x, int y);
    void button(int number, bool down);
    void click(int number) { button(number, true), button(number, false); }
    void key(uint32_t keysym, bool down);
    void type(uint32_t keysym) { key(keysym, true), key(keysym, false); }
    // Holds the keys while `action` runs.
    template <typename Action>
    void withKeys(const std::vector<uint32_t>& keysyms, Action action)
    {
        for (uint32_t keysym : keysyms)
            key(keysym, true);
        action();
        for (auto it = keysyms.rbegin(); it != keysyms.rend(); ++it)
            key(*it, false);
    }

    // The primary selection, as a program where the user selected `text`
    // holds it: `owner` owns it, and every request for it that has arrived
    // is answered in UTF-8 by answerSelectionRequests (how many).
    void ownPrimary(xcb_window_t owner, std::string text);
    int answerSelectionRequests();

    // As a window manager that keeps the top-level windows as they are: the
    // requests to configure one come to this host, which leaves them
    // unanswered. Windows made afterwards are not mapped either.
    void holdTopLevelWindows();
    // The sizes those requests asked for since the last call, in order.
    std::vector<VSTGUI::CPoint> heldSizeRequests();

    // Everything sent has reached the server.
    void sync();

private:
    xcb_connection_t* connection = nullptr;
    xcb_screen_t* screen = nullptr;
    std::string primaryText;
};

// The host's idle, once everything the test sent has arrived; when it
// returns, the server has done what the editors asked for.
void pumpEditors(TestHost& host);

class X11Fixture : public ::testing::Test {
protected:
    void SetUp() override;

    std::unique_ptr<TestHost> host;
};

// Where the fixture's parent window lies on the root window.
constexpr int kParentX = 100;
constexpr int kParentY = 100;

// A frame of 200 x 100 pixels embedded in a host window of 300 x 200 at
// (kParentX, kParentY); the pointer starts far from both.
class EmbeddedFrame : public X11Fixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Null when the platform refuses.
    VSTGUI::CFrame* openFrame(xcb_window_t window, const VSTGUI::CRect& size);
    VSTGUI::X11PlatformFrame* platform(VSTGUI::CFrame* of = nullptr) const;
    std::vector<std::string> takeNotes() { return std::exchange(notes, {}); }

    xcb_window_t parent = 0;
    VSTGUI::CFrame* frame = nullptr;
    std::vector<std::string> notes;
};

// "0x2" and the like, for notes of button states.
std::string hex(int32_t value);
