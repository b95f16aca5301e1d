// Cost of the engine's frame: empty, and with many components whose per-frame step is empty,
// with the heap allocations of a steady-state frame (the goal is none). Then the scene walks
// and removals a game makes every frame, with their allocations per call (none but
// Instantiate's own objects).
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "host/core/engine.h"
#include "host/core/scene_object.h"
#include "host/core/template.h"
#include "host/core/transform.h"

namespace {

struct Idle : host::Component {
    const host::TypeInfo& Type() const override { return host::Component::StaticType(); }
    void OnUpdate() override { benchmark::DoNotOptimize(this); }
};

// No object of the scenes below carries one: FindFirst walks them all.
struct Absent : host::Component {
    const host::TypeInfo& Type() const override { return host::Component::StaticType(); }
};

void CountPerCall(benchmark::State& state, uint64_t allocations, const char* name = "allocs/call") {
    state.counters[name] = benchmark::Counter(static_cast<double>(allocations) /
                                              static_cast<double>(state.iterations()));
}

void RunFrames(benchmark::State& state, host::Engine& engine) {
    for (int i = 0; i < 10; ++i) engine.Frame();  // reach the steady state
    bench::AllocationScope allocations;
    for (auto _ : state) engine.Frame(1.f / 60.f);
    CountPerCall(state, allocations.Count(), "allocs/frame");
}

void EmptyFrame(benchmark::State& state) {
    host::Engine engine;
    RunFrames(state, engine);
}
BENCHMARK(EmptyFrame);

void FrameWithComponents(benchmark::State& state) {
    host::Engine engine;
    const auto count = static_cast<int>(state.range(0));
    // A hundred objects of a hundred components each: a flat list and a deep one cost the same.
    for (int o = 0; o < count / 100; ++o) {
        host::SceneObject& object = engine.CreateObject("O" + std::to_string(o));
        for (int c = 0; c < 100; ++c) object.Add<Idle>();
    }
    RunFrames(state, engine);
    state.counters["components"] = static_cast<double>(count);
}
BENCHMARK(FrameWithComponents)->Arg(10000);

// 50 objects, ten roots of four children each, with a few components apiece.
void BuildFifty(host::Engine& engine) {
    for (int r = 0; r < 10; ++r) {
        host::SceneObject& root = engine.CreateObject("Root");
        root.Add<Idle>();
        for (int c = 0; c < 4; ++c) {
            engine.CreateObject("Child", &root.GetTransform()).Add<Idle>();
        }
    }
}

void FindFirstOfFifty(benchmark::State& state) {
    host::Engine engine;
    BuildFifty(engine);
    bench::AllocationScope allocations;
    for (auto _ : state) benchmark::DoNotOptimize(engine.FindFirst<Absent>());
    CountPerCall(state, allocations.Count());
}
BENCHMARK(FindFirstOfFifty);

void FindAllOfFiftyIntoAReusedList(benchmark::State& state) {
    host::Engine engine;
    BuildFifty(engine);
    std::vector<Idle*> found;
    engine.FindAll(found);  // the list's capacity is reached once
    bench::AllocationScope allocations;
    for (auto _ : state) {
        engine.FindAll(found);
        benchmark::DoNotOptimize(found.data());
    }
    CountPerCall(state, allocations.Count());
    state.counters["found"] = static_cast<double>(found.size());
}
BENCHMARK(FindAllOfFiftyIntoAReusedList);

// The removal alone is timed and counted; making the object is not.
void RemoveNowOfABareObject(benchmark::State& state) {
    host::Engine engine;
    BuildFifty(engine);
    engine.RemoveNow(engine.CreateObject("Warm"));
    uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        host::SceneObject& object = engine.CreateObject("Bare");
        state.ResumeTiming();
        const uint64_t before = bench::AllocationCount();
        engine.RemoveNow(object);
        allocations += bench::AllocationCount() - before;
    }
    CountPerCall(state, allocations);
}
BENCHMARK(RemoveNowOfABareObject);

// A root with one component and two children, one of them with a component of its own: what
// a throwable or a coin is made of. Its objects are the allocations that must stay.
void InstantiateOfAWarmedTemplate(benchmark::State& state) {
    host::Engine engine;
    const host::Template<Idle> coin(
        [&](host::Transform* parent) -> host::SceneObject& {
            host::SceneObject& root = engine.CreateObject("Coin", parent);
            root.Add<Idle>();
            engine.CreateObject("Face", &root.GetTransform()).Add<Idle>();
            engine.CreateObject("Edge", &root.GetTransform());
            return root;
        },
        "Coin");
    engine.RemoveNow(host::Instantiate(coin)->Owner());
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocationCount();
        Idle* made = host::Instantiate(coin);
        allocations += bench::AllocationCount() - before;
        state.PauseTiming();
        engine.RemoveNow(made->Owner());
        state.ResumeTiming();
    }
    CountPerCall(state, allocations);
    state.counters["objects"] = 3;
}
BENCHMARK(InstantiateOfAWarmedTemplate);

}  // namespace

BENCHMARK_MAIN();
