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
#include "X11HostWindow.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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
    auto width = [](double zoom) { return int(PanelPreview::kWidth * zoom); };
    auto height = [](double zoom) { return int(PanelPreview::kHeight * zoom); };
    X11HostWindow host;
    if (!host.open(width(options.zoom), height(options.zoom))) {
        std::fprintf(stderr, "no X display (is $DISPLAY set?)\n");
        return 1;
    }
    double zoom = options.zoom;
    double requestedZoom = zoom;
    const auto start = std::chrono::steady_clock::now();
    bool screenshotTaken = false;
    while (true) {
        PanelPreview preview(options.rear, options.value, zoom, host.editorParent(),
                             VSTGUI::PlatformType::kX11EmbedWindowID);
        if (!preview.isOpen()) {
            std::fprintf(stderr, "the frame could not be embedded\n");
            return 1;
        }
        auto* tryOut = new TryOutView(VSTGUI::CRect(0, 0, PanelPreview::kWidth, PanelPreview::kHeight), zoom, requestedZoom);
        preview.getFrame()->addView(tryOut);
        while (requestedZoom == zoom) {
            VSTGUI::PlatformRunLoop::idle();
            preview.idle();
            tryOut->tick();
            const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (options.screenshot && !screenshotTaken && elapsed > 0.2) {
                screenshotTaken = true;
                if (!host.writePNG(options.screenshot)) {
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
