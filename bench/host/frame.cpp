// Cost of the engine's frame: empty, and with many components whose per-frame step is empty,
// with the heap allocations of a steady-state frame (the goal is none).
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "host/core/engine.h"
#include "host/core/scene_object.h"

namespace {

struct Idle : host::Component {
    const host::TypeInfo& Type() const override { return host::Component::StaticType(); }
    void OnUpdate() override { benchmark::DoNotOptimize(this); }
};

void RunFrames(benchmark::State& state, host::Engine& engine) {
    for (int i = 0; i < 10; ++i) engine.Frame();  // reach the steady state
    bench::AllocationScope allocations;
    for (auto _ : state) engine.Frame(1.f / 60.f);
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations.Count()) /
                                                        static_cast<double>(state.iterations()));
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

}  // namespace

BENCHMARK_MAIN();
