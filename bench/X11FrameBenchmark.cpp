// What an editor on an X server costs against the same drawing in memory,
// measured in the same run: the whole front panel and one knob redrawn and
// on the screen (the server has copied the pixels when an iteration ends),
// at zoom 1 and 2; and the host's idle when nothing has happened. Starts an
// Xvfb of its own.
#include "KLVBaseControl.h"
#include "PanelPreview.h"
#include "PlatformRunLoop.h"
#include "XvfbServer.h"
#include "x11/X11Connection.h"

#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The host: a window of its own connection for the panels to live in.
class HostWindow {
public:
    HostWindow()
    {
        connection = xcb_connect(nullptr, nullptr);
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        window = xcb_generate_id(connection);
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 900, 700, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_map_window(connection, window);
        free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
    ~HostWindow() { xcb_disconnect(connection); }

    void* parent() const { return reinterpret_cast<void*>(uintptr_t(window)); }

private:
    xcb_connection_t* connection;
    xcb_window_t window;
};

std::unique_ptr<PanelPreview> makePreview(bool onScreen, double zoom, const HostWindow& host)
{
    if (!onScreen)
        return std::make_unique<PanelPreview>(false, 0.5, zoom);
    return std::make_unique<PanelPreview>(false, 0.5, zoom, host.parent(), VSTGUI::PlatformType::kX11EmbedWindowID);
}

// Until the server has put everything on the screen.
void finish(bool onScreen)
{
    if (onScreen)
        VSTGUI::X11::Connection::current()->roundTrip();
}

void WholeFrontPanelRedraw(benchmark::State& state)
{
    const bool onScreen = state.range(0) != 0;
    HostWindow host;
    auto preview = makePreview(onScreen, double(state.range(1)), host);
    for (auto _ : state) {
        preview->markAll();
        preview->idle();
        finish(onScreen);
    }
}
BENCHMARK(WholeFrontPanelRedraw)
    ->ArgNames({"x11", "zoom"})
    ->ArgsProduct({{0, 1}, {1, 2}})
    ->Unit(benchmark::kMicrosecond);

void OneKnobRedraw(benchmark::State& state)
{
    const bool onScreen = state.range(0) != 0;
    HostWindow host;
    auto preview = makePreview(onScreen, double(state.range(1)), host);
    preview->idle();
    KLVBaseControl* decay = preview->knob(2);
    double value = 0.0;
    for (auto _ : state) {
        value = value < 1.0 ? value + 0.01 : 0.0;
        decay->setValue(value);
        decay->setDirty();
        preview->idle();
        finish(onScreen);
    }
}
BENCHMARK(OneKnobRedraw)->ArgNames({"x11", "zoom"})->ArgsProduct({{0, 1}, {1, 2}})->Unit(benchmark::kMicrosecond);

// What every effEditIdle costs an open editor when nothing has arrived.
void HostIdleWithNothingPending(benchmark::State& state)
{
    HostWindow host;
    auto preview = makePreview(true, 1.0, host);
    preview->idle();
    finish(true);
    VSTGUI::PlatformRunLoop::idle();
    for (auto _ : state)
        VSTGUI::PlatformRunLoop::idle();
}
BENCHMARK(HostIdleWithNothingPending)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    std::string why;
    if (!XvfbServer::start(why)) {
        std::fprintf(stderr, "no X server for the benchmark: %s\n", why.c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
