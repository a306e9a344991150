// What the editor's idle costs when something must be redrawn: the whole
// editor with its front panel (a newly opened editor, a zoom change) and one
// knob (a drag), at zoom 1 and 2.
#include "EditorPreview.h"
#include "KLVBaseControl.h"

#include <benchmark/benchmark.h>

namespace {

EditorPreview::Settings settingsAtZoom(double zoom)
{
    EditorPreview::Settings settings = EditorPreview::freshInstance();
    settings.zoom = zoom;
    return settings;
}

void WholeFrontPanelRedraw(benchmark::State& state)
{
    EditorPreview preview(settingsAtZoom(double(state.range(0))));
    for (auto _ : state) {
        preview.markAll();
        preview.idle();
    }
}
BENCHMARK(WholeFrontPanelRedraw)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void OneKnobRedraw(benchmark::State& state)
{
    EditorPreview preview(settingsAtZoom(double(state.range(0))));
    preview.idle();
    KLVBaseControl* decay = preview.knob(2);
    double value = 0.0;
    for (auto _ : state) {
        value = value < 1.0 ? value + 0.01 : 0.0;
        decay->setValue(value);
        decay->setDirty();
        preview.idle();
    }
}
BENCHMARK(OneKnobRedraw)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
