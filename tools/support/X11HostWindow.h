// A host's editor window on an X server: a top-level window of the host's
// own connection (never the plug-in's), in which a plug-in's editor opens as
// a child window. It takes the size the plug-in asks for, tells when the
// user has closed it, and gives what it shows (its children included) as
// pixels or a PNG file. The display is $DISPLAY.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <vector>

class X11HostWindow {
public:
    struct Pixels {
        int width = 0;
        int height = 0;
        std::vector<uint32_t> rgb;  // 0xRRGGBB, row by row

        uint32_t at(int x, int y) const { return rgb[size_t(y) * size_t(width) + size_t(x)]; }
    };

    X11HostWindow() = default;
    ~X11HostWindow();
    X11HostWindow(const X11HostWindow&) = delete;
    X11HostWindow& operator=(const X11HostWindow&) = delete;

    // Mapped at (x, y) of the screen. False when no X server can be reached.
    bool open(int width, int height, int x = 40, int y = 40, const char* title = "KLV Tessarune");
    void resize(int width, int height);
    // False once the user has closed the window.
    bool stillOpen();
    // Empty when the window is gone or its depth is not 24 bits.
    Pixels capture();
    bool writePNG(const char* path);
    // Everything sent has reached the server.
    void sync();

    // The window as a Linux host hands it to the editor's open: its id.
    void* editorParent() const { return reinterpret_cast<void*>(uintptr_t(window)); }
    xcb_window_t getWindow() const { return window; }
    xcb_connection_t* getConnection() const { return connection; }

private:
    xcb_atom_t atom(const char* name);

    xcb_connection_t* connection = nullptr;
    xcb_screen_t* screen = nullptr;
    xcb_window_t window = 0;
    xcb_atom_t deleteWindow = XCB_NONE;
    bool closed = false;
};
