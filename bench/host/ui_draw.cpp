// Building the draw lists of a HUD-sized UI every frame (50 graphics: images plain, sliced and
// filled, vector shapes; 10 labels), with the heap allocations of a steady-state frame (the
// goal is none): as it stands, and with a money counter whose text changes every frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "host/core/engine.h"
#include "host/core/scene_object.h"
#include "host/platform/input.h"
#include "host/ui/canvas.h"
#include "host/ui/canvas_scaler.h"
#include "host/ui/fade_group.h"
#include "host/ui/image.h"
#include "host/ui/label.h"
#include "host/ui/layout_rect.h"
#include "host/ui/ui_object.h"
#include "host/ui/vector_shape.h"

namespace {

// Builds the scene both benchmarks measure and steps it past its first frames, so each benchmark
// makes its own Hud before it starts counting allocations. The engine is the first member because
// the constructor body creates objects in it; labels holds plain pointers to components that live
// on those objects.
struct Hud {
    host::Engine engine;
    std::vector<host::Label*> labels;

    Hud() {
        host::GetInput(engine).SetScreenSize({1080.f, 1920.f});
        host::SceneObject& canvas = host::CreateUiObject("Hud");
        canvas.Add<host::Canvas>();
        canvas.Add<host::CanvasScaler>();
        for (int i = 0; i < 50; ++i) {
            host::SceneObject& o = host::CreateUiObject("Graphic", &canvas.GetTransform());
            // Ten columns by five rows: i = 23 is column 3, row 2, placed at (-150, 240).
            host::RectOf(o)->SetAnchoredPosition(
                {static_cast<float>(i % 10) * 100.f - 450.f, static_cast<float>(i / 10) * 120.f});
            // Of every five graphics one is a ring, one a filled image and three keep the default
            // image type: 10, 10 and 30 in all.
            if (i % 5 == 4) {
                auto& shape = o.Add<host::VectorShape>();
                shape.kind = host::VectorShape::Kind::Ring;
            } else {
                auto& image = o.Add<host::Image>();
                if (i % 5 == 1) image.SetImageType(host::Image::ImageType::Filled);
                image.SetFillAmount(0.6f);
            }
            // Hits i = 0, 10, 20, 30 and 40, the first column, which are all images.
            if (i % 10 == 0) o.Add<host::FadeGroup>().SetAlpha(0.8f);
        }
        for (int i = 0; i < 10; ++i) {
            host::SceneObject& o = host::CreateUiObject("Label", &canvas.GetTransform());
            host::RectOf(o)->SetSizeDelta({400.f, 60.f});
            host::RectOf(o)->SetAnchoredPosition({0.f, -100.f * static_cast<float>(i)});
            auto& label = o.Add<host::Label>();
            label.SetText("Money 12.5K");
            labels.push_back(&label);
        }
        // These frames run before any AllocationScope exists, so first-frame allocations stay out
        // of the count.
        for (int i = 0; i < 10; ++i) engine.Frame(1.f / 60.f);
    }
};

// Call it after the loop, when iterations() is the full count. The result is a mean: 5 allocations
// over 1,000 frames show as 0.005.
void Count(benchmark::State& state, const bench::AllocationScope& allocations) {
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations.Count()) /
                                                        static_cast<double>(state.iterations()));
}

void HudFrame(benchmark::State& state) {
    Hud hud;
    bench::AllocationScope allocations;
    for (auto _ : state) hud.engine.Frame(1.f / 60.f);
    Count(state, allocations);
}
BENCHMARK(HudFrame)->Unit(benchmark::kMicrosecond);

void HudFrameWithACountingLabel(benchmark::State& state) {
    Hud hud;
    const char* texts[] = {"Money 12.5K", "Money 12.6K"};
    int frame = 0;
    bench::AllocationScope allocations;
    for (auto _ : state) {
        // The increment comes first, so the first pass picks "Money 12.6K", which differs from the
        // constructor's text; after that the two alternate and no frame repeats the last one's
        // text.
        hud.labels[0]->SetText(texts[++frame % 2]);
        hud.engine.Frame(1.f / 60.f);
    }
    Count(state, allocations);
}
BENCHMARK(HudFrameWithACountingLabel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
