// Reading world positions: 10,000 transforms six deep (ten roots, ten children each, three
// levels more of ten, and one leaf under each of those), as physics, cameras, reticles, coins
// and the renderer read them every frame. The cached read against a walk up the ancestors on
// every read (the old way, kept here as the reference), with the tree still, with the roots
// moved before each pass (every cached pose is stale), and with every leaf moved (as bodies
// after a physics step).
#include <benchmark/benchmark.h>

#include <vector>

#include "host/core/engine.h"
#include "host/core/scene_object.h"
#include "host/core/transform.h"

namespace {

// The reference: the world pose composed from every ancestor's local matrix on each read.
glm::mat4 WalkedLocalToWorld(const host::Transform& t) {
    const host::Transform* parent = t.Parent();
    return parent ? WalkedLocalToWorld(*parent) * t.LocalMatrix() : t.LocalMatrix();
}
glm::vec3 WalkedPosition(const host::Transform& t) {
    const host::Transform* parent = t.Parent();
    return parent ? glm::vec3(WalkedLocalToWorld(*parent) * glm::vec4(t.LocalPosition(), 1.f))
                  : t.LocalPosition();
}

struct DeepTree {
    host::Engine engine;
    std::vector<host::Transform*> roots;
    std::vector<host::Transform*> leaves;

    DeepTree() {
        std::vector<host::Transform*> level;
        for (int i = 0; i < 10; ++i) {
            host::Transform& root = engine.CreateObject("Root").GetTransform();
            root.SetLocalPosition({static_cast<float>(i), 0.f, 0.f});
            roots.push_back(&root);
            level.push_back(&root);
        }
        for (int depth = 2; depth <= 5; ++depth) {
            std::vector<host::Transform*> next;
            const int children = depth == 5 ? 1 : 10;
            for (host::Transform* parent : level) {
                for (int c = 0; c < children; ++c) {
                    host::Transform& child = engine.CreateObject("Node", parent).GetTransform();
                    child.SetLocalPosition({0.f, static_cast<float>(c), 1.f});
                    child.SetLocalEulerAngles({0.f, 10.f * static_cast<float>(c), 0.f});
                    next.push_back(&child);
                }
            }
            level = std::move(next);
        }
        for (host::Transform* parent : level) {
            host::Transform& leaf = engine.CreateObject("Leaf", parent).GetTransform();
            leaf.SetLocalPosition({0.5f, 0.f, 0.f});
            leaves.push_back(&leaf);
        }
    }
};

enum class Motion { Still, RootsMoved, LeavesMoved };

template <bool Cached>
void WorldPositionReads(benchmark::State& state) {
    DeepTree tree;
    const auto motion = static_cast<Motion>(state.range(0));
    float step = 0.f;
    for (auto _ : state) {
        step += 0.001f;
        if (motion == Motion::RootsMoved) {
            for (host::Transform* root : tree.roots) root->SetLocalPosition({step, 0.f, 0.f});
        } else if (motion == Motion::LeavesMoved) {
            for (host::Transform* leaf : tree.leaves) leaf->SetLocalPosition({step, 0.f, 0.f});
        }
        glm::vec3 sum(0.f);
        for (const host::Transform* leaf : tree.leaves) {
            sum += Cached ? leaf->Position() : WalkedPosition(*leaf);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["reads"] = static_cast<double>(tree.leaves.size());
}

void Arguments(benchmark::internal::Benchmark* b) {
    b->ArgName("motion")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
}
BENCHMARK(WorldPositionReads<false>)->Name("WorldPositionReads/walk")->Apply(Arguments);
BENCHMARK(WorldPositionReads<true>)->Name("WorldPositionReads/cached")->Apply(Arguments);

}  // namespace

BENCHMARK_MAIN();
