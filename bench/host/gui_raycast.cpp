// What asking "is the pointer over the UI?" costs: several components ask every frame (taps,
// attacks, fast forward), against a screen of buttons on the layer "UI" and labels on another
// layer, over a button and over the empty play field.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/alloc_counter.h"
#include "host/core/engine.h"
#include "host/core/layers.h"
#include "host/core/scene_object.h"
#include "host/platform/input.h"
#include "host/ui/canvas.h"
#include "host/ui/events/canvas_raycaster.h"
#include "host/ui/events/event_system.h"
#include "host/ui/gui_raycast.h"
#include "host/ui/image.h"
#include "host/ui/layout_rect.h"
#include "host/ui/ui_object.h"
#include "host/ui/widgets/button.h"

namespace {

// `elements` images in rows of ten across the top of a 1080x1920 screen, every other one a
// button on the layer "UI", the rest on the default layer.
struct GuiScreen {
    host::Engine engine;

    explicit GuiScreen(int elements) {
        host::GetInput(engine).SetScreenSize({1080.f, 1920.f});
        engine.CreateObject("EventSystem").Add<host::EventSystem>();
        host::SceneObject& root = host::CreateUiObject("Canvas");
        root.Add<host::Canvas>();
        root.Add<host::CanvasRaycaster>();
        for (int i = 0; i < elements; ++i) {
            host::SceneObject& object =
                host::CreateUiObject("Element " + std::to_string(i), &root.GetTransform());
            host::LayoutRect& rect = *host::RectOf(object);
            rect.SetPivot({0.f, 0.f});
            rect.SetPlacement(
                {0.f, 0.f}, {0.f, 0.f},
                {static_cast<float>(i % 10) * 108.f, 1820.f - static_cast<float>(i / 10) * 100.f},
                {100.f, 90.f});
            object.Add<host::Image>();
            if (i % 2 == 0) {
                object.Add<host::Button>();
            } else {
                object.SetLayer(host::Layers::Default);
            }
        }
        engine.Frame(1.f / 60.f);
    }
};

void PointOverGui(benchmark::State& state) {
    GuiScreen screen(static_cast<int>(state.range(0)));
    const glm::vec3 overButton{50.f, 1860.f, 0.f};
    const glm::vec3 overField{540.f, 600.f, 0.f};
    benchmark::DoNotOptimize(host::GuiRaycast::PointOverGui(overButton));
    bench::AllocationScope allocations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(host::GuiRaycast::PointOverGui(overButton));
        benchmark::DoNotOptimize(host::GuiRaycast::PointOverGui(overField));
    }
    state.counters["allocs/call"] = benchmark::Counter(
        static_cast<double>(allocations.Count()) / (2.0 * static_cast<double>(state.iterations())));
    state.counters["elements"] = static_cast<double>(state.range(0));
}
BENCHMARK(PointOverGui)->Arg(20)->Arg(200);

}  // namespace

BENCHMARK_MAIN();
