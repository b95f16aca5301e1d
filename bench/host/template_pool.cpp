// Taking copies out of a template pool and parking them again, with many copies in the pool:
// 16 taken and parked a frame, out of pools of 16 to 4,096 copies of one template (the throw,
// reticle and coin pools hold tens to hundreds in play). Time per copy taken and parked, the
// frame that parks them left out; the goal is the same time whatever the pool's size.
#include <benchmark/benchmark.h>

#include <vector>

#include "host/core/engine.h"
#include "host/core/scene_object.h"
#include "host/core/template.h"
#include "host/core/template_pool.h"
#include "host/core/transform.h"

namespace {

constexpr int kTakenAFrame = 16;

void TakeAndPark(benchmark::State& state) {
    host::Engine engine;
    const host::Template<host::Transform> shot{[](host::Transform* parent) -> host::SceneObject& {
        host::SceneObject& root = host::Engine::Current().CreateObject("Shot", parent);
        host::Engine::Current().CreateObject("Trail", &root.GetTransform());
        return root;
    }};
    host::TemplatePool<host::Transform> pool;
    host::Transform& hand = engine.CreateObject("Hand").GetTransform();
    std::vector<host::Transform*> out;
    for (int64_t i = 0; i < state.range(0); ++i) out.push_back(pool.Take(shot, &hand));
    for (host::Transform* copy : out) pool.Park(*copy);
    engine.Frame();
    out.clear();
    for (auto _ : state) {
        for (int i = 0; i < kTakenAFrame; ++i) out.push_back(pool.Take(shot, &hand));
        for (host::Transform* copy : out) pool.Park(*copy);
        out.clear();
        state.PauseTiming();
        engine.Frame();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTakenAFrame);
}
BENCHMARK(TakeAndPark)->RangeMultiplier(4)->Range(16, 4096)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
