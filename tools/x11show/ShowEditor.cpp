// Shows the editor's panels in a window of their own on an X display, as a
// host would: the window is this program's, the panels are embedded in it
// through the plug-in's X11 frame and run on its idle.
//
//   klv-show-editor [--panel front|rear] [--value V] [--zoom F]
//                   [--seconds S] [--screenshot FILE.png]
//
// In the window: a right click opens the option menu of sizes, a double
// click a text edit's popup text window, and a pointer that rests shows a
// tooltip, all through the desktop the frame installs; what they give back
// is printed. Without --seconds it runs until the window is closed;
// --screenshot writes the window to a PNG file once it is drawn and ends
// (after S seconds when both are given). The display is $DISPLAY.
#include "CKLVTextEdit.h"
#include "COptionMenu.h"
#include "KLVEditorAccess.h"
#include "PanelPreview.h"
#include "PlatformRunLoop.h"

#include <cairo.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

namespace {

struct Options {
    bool rear = false;
    double value = 0.5;
    double zoom = 1.0;
    double seconds = 0;
    const char* screenshot = nullptr;
};

bool parseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (i + 1 >= argc)
            return false;
        if (argument == "--panel") {
            const std::string panel = argv[++i];
            if (panel != "front" && panel != "rear")
                return false;
            options.rear = panel == "rear";
        } else if (argument == "--value" || argument == "--zoom" || argument == "--seconds") {
            char* end = nullptr;
            const double number = std::strtod(argv[++i], &end);
            if (*end != '\0' || !std::isfinite(number))
                return false;
            (argument == "--value" ? options.value : argument == "--zoom" ? options.zoom : options.seconds) = number;
        } else if (argument == "--screenshot") {
            options.screenshot = argv[++i];
        } else {
            return false;
        }
    }
    return options.value >= 0.0 && options.value <= 1.0 && options.zoom >= 0.5 && options.zoom <= 4.0 &&
           options.seconds >= 0;
}

// The host's side: a top-level window of its own connection.
class HostWindow {
public:
    bool open(int width, int height)
    {
        connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection))
            return false;
        screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        window = xcb_generate_id(connection);
        const uint32_t values[] = {screen->black_pixel, XCB_EVENT_MASK_STRUCTURE_NOTIFY};
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 40, 40, uint16_t(width),
                          uint16_t(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
        const char title[] = "KLV Tessarune";
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                            sizeof title - 1, title);
        protocols = atom("WM_PROTOCOLS");
        deleteWindow = atom("WM_DELETE_WINDOW");
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, protocols, XCB_ATOM_ATOM, 32, 1, &deleteWindow);
        xcb_map_window(connection, window);
        xcb_flush(connection);
        return true;
    }
    ~HostWindow() { xcb_disconnect(connection); }

    void resize(int width, int height)
    {
        const uint32_t extent[] = {uint32_t(width), uint32_t(height)};
        xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, extent);
        xcb_flush(connection);
    }

    // False once the user has closed the window.
    bool stillOpen()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_DESTROY_NOTIFY ||
                (type == XCB_CLIENT_MESSAGE &&
                 reinterpret_cast<xcb_client_message_event_t*>(event)->data.data32[0] == deleteWindow))
                closed = true;
            free(event);
        }
        return !closed && !xcb_connection_has_error(connection);
    }

    bool writePNG(const char* path, int width, int height)
    {
        auto* image = xcb_get_image_reply(connection,
                                          xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                                        uint16_t(width), uint16_t(height), ~0u),
                                          nullptr);
        if (!image || screen->root_depth != 24)
            return free(image), false;
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
        cairo_surface_flush(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < height; ++y)
            std::memcpy(cairo_image_surface_get_data(surface) + y * stride,
                        xcb_get_image_data(image) + size_t(y) * size_t(width) * 4, size_t(width) * 4);
        cairo_surface_mark_dirty(surface);
        const bool written = cairo_surface_write_to_png(surface, path) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(surface);
        free(image);
        return written;
    }

    xcb_window_t window = 0;

private:
    xcb_atom_t atom(const char* name)
    {
        auto* reply =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t result = reply ? reply->atom : XCB_NONE;
        free(reply);
        return result;
    }

    xcb_connection_t* connection = nullptr;
    xcb_screen_t* screen = nullptr;
    xcb_atom_t protocols = XCB_NONE;
    xcb_atom_t deleteWindow = XCB_NONE;
    bool closed = false;
};

constexpr double kSizes[] = {0.7, 0.85, 1.0, 1.25, 1.5, 1.75, 2.0, 2.5};

// What an editor is to its views here: it hears of their changes and knows
// the zoom that the text edit's popup asks for.
class TryOutListener : public VSTGUI::IControlListener, public Veltrane::KLVEditorZoom {
public:
    TryOutListener(double zoom, double& requestedZoom) : zoom(zoom), requestedZoom(requestedZoom) {}

    void valueChanged(VSTGUI::CControl* control) override
    {
        if (auto* menu = dynamic_cast<VSTGUI::COptionMenu*>(control)) {
            const int32_t chosen = menu->getLastResult();
            std::printf("menu: %s\n", menu->getEntry(chosen)->getTitle());
            if (chosen >= 2)
                requestedZoom = kSizes[chosen - 2];
        } else if (auto* edit = dynamic_cast<CKLVTextEdit*>(control)) {
            std::printf("text: %s \"%s\"\n", edit->wasEditCancelled() ? "cancelled" : "confirmed", edit->getText());
        }
        std::fflush(stdout);
    }
    double getZoom() override { return zoom; }

private:
    double zoom;
    double& requestedZoom;
};

// Lies over the panels and tries the desktop's pieces out.
class TryOutView : public VSTGUI::CView {
public:
    TryOutView(const VSTGUI::CRect& size, double zoom, double& requestedZoom)
        : CView(size), listener(zoom, requestedZoom), zoom(zoom)
    {
    }

    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override
    {
        const VSTGUI::CRect at(where.x, where.y, where.x + 100, where.y + 18);
        if (buttons.isRightButton())
            popUpSizes(at);
        else if (buttons.isDoubleClick())
            editText(at);
        return VSTGUI::kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }

    VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where, const VSTGUI::CButtonState&) override
    {
        getFrame()->getPlatformFrame()->hideTooltip();
        restingAt = where;
        restTicks = 0;
        return VSTGUI::kMouseEventHandled;
    }

    // Once per pass of the program's loop: a rest of half a second shows the hint.
    void tick()
    {
        if (++restTicks == 30 && getFrame() && !(edit && edit->isEditing()))
            getFrame()->getPlatformFrame()->showTooltip(
                zoomed(VSTGUI::CRect(restingAt.x, restingAt.y, restingAt.x + 25, restingAt.y + 15)),
                "Right click: sizes; double click: text");
    }

private:
    // As the preset bar does: the menu is in the frame for its popup only.
    void popUpSizes(const VSTGUI::CRect& at)
    {
        auto* menu = new VSTGUI::COptionMenu(at, &listener, 55, nullptr, nullptr, VSTGUI::kCheckStyle);
        menu->addEntry("GUI size", -1, VSTGUI::CMenuItem::kDisabled);
        menu->addSeparator();
        for (double size : kSizes) {
            menu->addEntry(std::to_string(int(size * 100 + 0.5)).append("%").c_str());
            if (size == zoom)
                menu->setCurrent(menu->getNbEntries() - 1);
        }
        getFrame()->addView(menu);
        if (!menu->popup()) {
            std::printf("menu: dismissed\n");
            std::fflush(stdout);
        }
        getFrame()->removeView(menu, true);
    }

    // One text edit, moved to where the double click was.
    void editText(const VSTGUI::CRect& at)
    {
        if (!edit) {
            edit = new CKLVTextEdit(at, &listener, 19, "Init", nullptr, 0, false);
            auto* font = new VSTGUI::CFontDesc("Arial", 11);
            edit->setFont(font);
            font->forget();
            edit->setFontColor(VSTGUI::kWhiteCColor);
            edit->setBackColor(VSTGUI::CColor(0x1e, 0x1e, 0x1e, 0xff));
            getFrame()->addView(edit);
        } else {
            edit->setViewSize(at);
        }
        edit->openSystemBox();
    }

    VSTGUI::CRect zoomed(VSTGUI::CRect rect) const
    {
        return VSTGUI::CRect(rect.left * zoom, rect.top * zoom, rect.right * zoom, rect.bottom * zoom);
    }

    TryOutListener listener;
    double zoom;
    CKLVTextEdit* edit = nullptr;
    VSTGUI::CPoint restingAt;
    int restTicks = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: %s [--panel front|rear] [--value 0..1] [--zoom 0.5..4] [--seconds S] "
                     "[--screenshot FILE.png]\n",
                     argv[0]);
        return 2;
    }
    auto width = [](double zoom) { return int(435 * zoom); };
    auto height = [](double zoom) { return int(327 * zoom); };
    HostWindow host;
    if (!host.open(width(options.zoom), height(options.zoom))) {
        std::fprintf(stderr, "no X display (is $DISPLAY set?)\n");
        return 1;
    }
    double zoom = options.zoom;
    double requestedZoom = zoom;
    const auto start = std::chrono::steady_clock::now();
    bool screenshotTaken = false;
    while (true) {
        PanelPreview preview(options.rear, options.value, zoom, reinterpret_cast<void*>(uintptr_t(host.window)),
                             VSTGUI::PlatformType::kX11EmbedWindowID);
        if (!preview.isOpen()) {
            std::fprintf(stderr, "the frame could not be embedded\n");
            return 1;
        }
        auto* tryOut = new TryOutView(VSTGUI::CRect(0, 0, 435, 327), zoom, requestedZoom);
        preview.getFrame()->addView(tryOut);
        while (requestedZoom == zoom) {
            VSTGUI::PlatformRunLoop::idle();
            preview.idle();
            tryOut->tick();
            const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (options.screenshot && !screenshotTaken && elapsed > 0.2) {
                screenshotTaken = true;
                if (!host.writePNG(options.screenshot, width(zoom), height(zoom))) {
                    std::fprintf(stderr, "cannot write %s\n", options.screenshot);
                    return 1;
                }
                std::printf("%s\n", options.screenshot);
            }
            const bool timeUp = options.seconds > 0 ? elapsed >= options.seconds : screenshotTaken;
            if (timeUp || !host.stillOpen())
                return 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        zoom = requestedZoom;
        host.resize(width(zoom), height(zoom));
    }
}
