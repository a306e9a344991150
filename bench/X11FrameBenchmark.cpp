// What an editor on an X server costs against the same drawing in memory,
// measured in the same run: the whole front panel and one knob redrawn and
// on the screen (the server has copied the pixels when an iteration ends),
// at zoom 1 and 2; and the host's idle when nothing has happened. Starts an
// Xvfb of its own.
#include "KLVBaseControl.h"
#include "PanelPreview.h"
#include "PlatformRunLoop.h"
#include "X11HostWindow.h"
#include "XvfbServer.h"
#include "x11/X11Connection.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// On screen, the panels live in the host's window, which it opens for them.
std::unique_ptr<PanelPreview> makePreview(bool onScreen, double zoom, X11HostWindow& host)
{
    if (!onScreen)
        return std::make_unique<PanelPreview>(false, 0.5, zoom);
    host.open(900, 700);
    return std::make_unique<PanelPreview>(false, 0.5, zoom, host.editorParent(),
                                          VSTGUI::PlatformType::kX11EmbedWindowID);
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
    X11HostWindow host;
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
    X11HostWindow host;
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
    X11HostWindow host;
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
