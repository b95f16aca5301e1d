// A pointer raycast against 1,000 graphics on one overlay canvas (a 25 x 40 board of
// images, half of them raycast targets), at a point over the board and at one over nothing.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/alloc_counter.h"
#include "host/core/engine.h"
#include "host/core/scene_object.h"
#include "host/platform/input.h"
#include "host/ui/canvas.h"
#include "host/ui/events/canvas_raycaster.h"
#include "host/ui/events/event_system.h"
#include "host/ui/events/pointer_record.h"
#include "host/ui/image.h"
#include "host/ui/layout_rect.h"
#include "host/ui/ui_object.h"

namespace {

// Times RaycastAll over a fixed board laid out before the loop, with the argument choosing the
// point. The numbers decide what each point meets: (530, 960) lies in column 12, row 20, tile 512,
// an even index and so a raycast target, while (1070, 1910) falls within tile 999, which is odd
// and not a target. Changing the tile spacing or the points means working these out again.
void RaycastAgainst1000Graphics(benchmark::State& state) {
    host::Engine engine;
    host::GetInput(engine).SetScreenSize({1080.f, 1920.f});
    auto& events = engine.CreateObject("EventSystem").Add<host::EventSystem>();
    host::SceneObject& canvas = host::CreateUiObject("Canvas");
    canvas.Add<host::Canvas>();
    canvas.Add<host::CanvasRaycaster>();
    for (int i = 0; i < 1000; ++i) {
        host::SceneObject& tile = host::CreateUiObject("Tile", &canvas.GetTransform());
        host::LayoutRect& rect = *host::RectOf(tile);
        rect.SetPivot({0.f, 0.f});
        rect.SetPlacement({0.f, 0.f}, {0.f, 0.f},
                          {static_cast<float>(i % 25) * 43.f, static_cast<float>(i / 25) * 48.f},
                          {40.f, 45.f});
        // With an odd 25 columns, alternating by index gives a checkerboard: tile 24 ends row 0 as
        // a target and tile 25 starts row 1 as none.
        tile.Add<host::Image>().SetRaycastTarget(i % 2 == 0);
    }
    for (int i = 0; i < 3; ++i) engine.Frame(1.f / 60.f);

    host::PointerRecord pointer(&events);
    pointer.position = state.range(0) ? glm::vec2(530.f, 960.f) : glm::vec2(1070.f, 1910.f);
    std::vector<host::UiHit> hits;
    // Reserved before the allocation scope opens, and clear() keeps the capacity, so up to 16 hits
    // fit without the vector growing.
    hits.reserve(16);
    bench::AllocationScope allocations;
    for (auto _ : state) {
        hits.clear();
        events.RaycastAll(pointer, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] = static_cast<double>(hits.size());
    state.counters["allocs/raycast"] = benchmark::Counter(static_cast<double>(allocations.Count()) /
                                                          static_cast<double>(state.iterations()));
}
BENCHMARK(RaycastAgainst1000Graphics)->ArgName("overBoard")->Arg(1)->Arg(0);

}  // namespace

BENCHMARK_MAIN();
