// The layout pass over a 1,000-item grid inside a scroll view: after one item changes (the
// grid lays every cell out again), after a screen resize (the whole tree follows the screen,
// and the grid lays out again in its new width),
// and a frame where nothing changed for reference; with heap allocations per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/alloc_counter.h"
#include "host/core/engine.h"
#include "host/core/scene_object.h"
#include "host/platform/input.h"
#include "host/ui/canvas.h"
#include "host/ui/image.h"
#include "host/ui/label.h"
#include "host/ui/layout/content_size_fitter.h"
#include "host/ui/layout/grid_layout_group.h"
#include "host/ui/layout/layout_element.h"
#include "host/ui/layout/layout_rebuilder.h"
#include "host/ui/layout_rect.h"
#include "host/ui/ui_object.h"
#include "host/ui/ui_system.h"
#include "host/ui/widgets/scroll_view.h"

namespace {

// A portrait screen with a scroll view filling it (no scaler: the canvas is in pixels, so a
// turned screen changes the grid's width); its content is a four-column grid of
// 1,000 cells (an image and a label each) that a fitter makes as tall as its rows.
struct GridScene {
    host::Engine engine;
    host::LayoutRect* content = nullptr;
    host::LayoutElement* changing = nullptr;

    GridScene() {
        host::GetInput(engine).SetScreenSize({1080.f, 1920.f});
        host::SceneObject& canvas = host::CreateUiObject("Canvas");
        canvas.Add<host::Canvas>();
        host::SceneObject& view = host::CreateUiObject("Scroll", &canvas.GetTransform());
        host::LayoutRect& viewRect = *host::RectOf(view);
        viewRect.SetPlacement({0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 0.f});
        view.Add<host::Image>();
        auto& scroll = view.Add<host::ScrollView>();
        scroll.horizontal = false;

        host::SceneObject& list = host::CreateUiObject("Content", &view.GetTransform());
        content = host::RectOf(list);
        content->SetPivot({0.5f, 1.f});
        content->SetPlacement({0.f, 1.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 0.f});
        auto& grid = list.Add<host::GridLayoutGroup>();
        grid.SetConstraint(host::GridLayoutGroup::Constraint::FixedColumnCount);
        grid.SetConstraintCount(4);
        grid.SetCellSize({250.f, 250.f});
        grid.SetSpacing({10.f, 10.f});
        grid.SetPadding({10, 10, 10, 10});
        list.Add<host::ContentSizeFitter>().SetVerticalFit(
            host::ContentSizeFitter::FitMode::PreferredSize);
        scroll.content = content;

        for (int i = 0; i < 1000; ++i) {
            host::SceneObject& item = host::CreateUiObject("Item", &list.GetTransform());
            item.Add<host::Image>();
            auto& element = item.Add<host::LayoutElement>();
            if (i == 500) changing = &element;
            host::SceneObject& text = host::CreateUiObject("Text", &item.GetTransform());
            host::RectOf(text)->SetPlacement({0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 0.f});
            text.Add<host::Label>().SetText("Item " + std::to_string(i));
        }
        for (int i = 0; i < 10; ++i) engine.Frame(1.f / 60.f);
    }
};

void Count(benchmark::State& state, const bench::AllocationScope& allocations) {
    state.counters["allocs/iteration"] = benchmark::Counter(
        static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations()));
}

void LayoutPassAfterOneItemChanges(benchmark::State& state) {
    GridScene scene;
    host::LayoutQueue& queue = host::UiSystem::Current().Layout();
    float size = 1.f;
    bench::AllocationScope allocations;
    for (auto _ : state) {
        size = size == 1.f ? 2.f : 1.f;
        scene.changing->SetMinHeight(size);  // asks for the grid's pass
        queue.Run();
    }
    Count(state, allocations);
}
BENCHMARK(LayoutPassAfterOneItemChanges)->Unit(benchmark::kMicrosecond);

void FrameAfterScreenResize(benchmark::State& state) {
    GridScene scene;
    host::Input& input = host::GetInput(scene.engine);
    bool turned = false;
    bench::AllocationScope allocations;
    for (auto _ : state) {
        // A phone turned on its side and back: the grid's width changes every time.
        turned = !turned;
        input.SetScreenSize(turned ? glm::vec2(1920.f, 1080.f) : glm::vec2(1080.f, 1920.f));
        scene.engine.Frame(1.f / 60.f);
    }
    Count(state, allocations);
}
BENCHMARK(FrameAfterScreenResize)->Unit(benchmark::kMicrosecond);

void FrameWithNothingChanged(benchmark::State& state) {
    GridScene scene;
    bench::AllocationScope allocations;
    for (auto _ : state) scene.engine.Frame(1.f / 60.f);
    Count(state, allocations);
}
BENCHMARK(FrameWithNothingChanged)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
