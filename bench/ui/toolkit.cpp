// A screen of the toolkit: a master-detail page whose detail holds a paged container of 50
// items in a vertical grid and a settings form. Measured: the layout pass after one change (a
// form label's text), and whole frames, with the heap allocations per frame, once nothing
// changes (the goal is none) and with that one change.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/alloc_counter.h"
#include "host/core/engine.h"
#include "host/core/scene_object.h"
#include "host/platform/input.h"
#include "host/ui/canvas.h"
#include "host/ui/fade_group.h"
#include "host/ui/image.h"
#include "host/ui/label.h"
#include "host/ui/layout/layout_element.h"
#include "host/ui/ui_object.h"
#include "host/ui/ui_system.h"
#include "host/ui/widgets/input_field.h"
#include "ui/containers/paged_container_controller.h"
#include "ui/layouts/form_layout_group.h"
#include "ui/layouts/master_detail_layout.h"
#include "ui/layouts/vertical_grid_layout_group.h"

namespace {

// Builds one fixed UI screen and times it in three ways, each benchmark constructing its own
// ToolkitScreen so that no state carries over between them. The constructor creates the objects,
// fills the list and runs warm-up frames, all before the timed loop begins. From then on the only
// thing altered is the text of the label kept in `changing`. One benchmark runs the layout queue
// directly after that change, while the other two run whole engine frames and report heap
// allocations per iteration.
class ItemPages : public PagedContainerController<int> {
    HOST_TYPE_INLINE(ItemPages, PagedContainerController<int>, "ItemPages", host::NoFields)
};

constexpr int kItems = 50;
// With 50 items this gives three pages of 20, 20 and 10. A full page takes 20 / 4 = 5 rows of the
// four-column grid.
constexpr int kPageSize = 20;
constexpr int kFormRows = 6;

struct ToolkitScreen {
    host::Engine engine;
    MasterDetailLayout* page = nullptr;
    host::Label* changing = nullptr;

    ToolkitScreen() {
        host::GetInput(engine).SetScreenSize({1080.f, 1920.f});
        host::SceneObject& canvas = host::CreateUiObject("Canvas");
        canvas.Add<host::Canvas>();
        // The callback has to run before Batch returns, because `page` is set inside it and
        // dereferenced right after.
        engine.Batch([&] {
            page = &host::CreateUiObject("Page", &canvas.GetTransform()).Add<MasterDetailLayout>();
            page->m_MasterOffsetRight = 200.f;
        });
        host::Transform& detail = *page->detail();

        host::SceneObject& list = host::CreateUiObject("List", &detail);
        // The list spans 0.4 to 1 vertically and the form below spans 0 to 0.4, so they split the
        // detail 60/40 without overlapping.
        host::RectOf(list)->SetPlacement({0.f, 0.4f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 0.f});
        auto& grid = list.Add<VerticalGridLayoutGroup>();
        grid.SetColumns(4);
        grid.SetSpacing({10.f, 10.f});
        grid.SetCellAspectRatio(1.25f);
        list.Add<host::FadeGroup>();
        engine.Batch([&] {
            auto& pages = list.Add<ItemPages>();
            pages.pageSize = kPageSize;
            // Must be set before SetItems supplies the items. The cell is created without a parent
            // and handed back by address.
            pages.OnCreateItem = [](const int& item) {
                host::SceneObject& cell = host::CreateUiObject("Item");
                cell.Add<host::Image>();
                host::CreateUiObject("Name", &cell.GetTransform())
                    .Add<host::Label>()
                    .SetText("Item " + std::to_string(item));
                return &cell;
            };
        });
        std::vector<int> items(kItems);
        for (int i = 0; i < kItems; ++i) items[static_cast<size_t>(i)] = i;
        list.Get<ItemPages>()->SetItems(std::move(items));

        host::SceneObject& form = host::CreateUiObject("Form", &detail);
        host::RectOf(form)->SetPlacement({0.f, 0.f}, {1.f, 0.4f}, {0.f, 0.f}, {0.f, 0.f});
        form.Add<FormLayoutGroup>().verticalGap = 8.f;
        for (int row = 0; row < kFormRows; ++row) {
            auto& label = host::CreateUiObject("Label", &form.GetTransform()).Add<host::Label>();
            label.SetText("Setting " + std::to_string(row));
            // Null only on row 0, so the pointer stays on the label that starts as "Setting 0".
            if (!changing) changing = &label;
            host::SceneObject& field = host::CreateUiObject("Field", &form.GetTransform());
            field.Add<host::Image>();
            field.Add<host::InputField>();
            field.Add<host::LayoutElement>().SetPreferredHeight(60.f);
        }
        // Past the first page's two fades: the steady state.
        for (int i = 0; i < 120; ++i) engine.Frame();
    }

    // One change: the form's first label alternates between two texts of different widths.
    void Change(int64_t i) { changing->SetText(i % 2 ? "Sound effects" : "Music"); }
};

void LayoutPassAfterOneChange(benchmark::State& state) {
    ToolkitScreen screen;
    host::LayoutQueue& layout = host::UiSystem::Current().Layout();
    int64_t i = 0;
    for (auto _ : state) {
        // The pre-increment makes the first call Change(1), "Sound effects", then Change(2),
        // "Music". Each text differs from the one before, so no iteration sets an unchanged label.
        screen.Change(++i);
        layout.Run();
    }
}
BENCHMARK(LayoutPassAfterOneChange);

void FrameAfterOneChange(benchmark::State& state) {
    ToolkitScreen screen;
    int64_t i = 0;
    // Opened after the screen is built, so construction and warm-up allocations stay out of the
    // count. Those made by SetText are included.
    bench::AllocationScope allocations;
    for (auto _ : state) {
        screen.Change(++i);
        screen.engine.Frame(1.f / 60.f);
    }
    // Dividing as doubles keeps rare allocations visible: 5 over 1,000 iterations reports 0.005,
    // where integer division would give 0.
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations.Count()) /
                                                        static_cast<double>(state.iterations()));
}
BENCHMARK(FrameAfterOneChange);

void SteadyFrame(benchmark::State& state) {
    ToolkitScreen screen;
    bench::AllocationScope allocations;
    // Change is never called here, so the label keeps its initial text throughout.
    for (auto _ : state) screen.engine.Frame(1.f / 60.f);
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations.Count()) /
                                                        static_cast<double>(state.iterations()));
}
BENCHMARK(SteadyFrame);

}  // namespace

BENCHMARK_MAIN();
