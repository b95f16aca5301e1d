// The animation stage in whole frames: 20 animators playing a looping clip of 3 curves and 2
// events; 50 particle effects of 100 live particles each; and 500 cut bursts in the world, as
// the juice of cut fruit, each played again every 0.6 s (about 12,000 live particles), also
// with every particle's place, size and colour read after the frame as a renderer reads them.
// With the heap allocations of a steady-state frame (the goal is none).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "host/anim/animator.h"
#include "host/anim/particle_effect.h"
#include "host/core/engine.h"
#include "host/core/resources.h"
#include "host/core/scene_object.h"
#include "host/core/transform.h"

namespace {

// Times whole engine frames over three scenes of animated or particle-emitting objects and reports
// heap allocations per frame. Each benchmark builds its scene in a fresh engine, then hands it to
// RunFrames, which warms it up and steps it at the fixed kFrame. The animators get their clip and
// controller from JSON registered by name, and the clip's events reach Hand through the method
// names bound at the end. The particle counters are read once the timed loop is over, so they are
// a snapshot of the last frame.
constexpr float kFrame = 1.f / 60.f;

// Receives the clip's events.
struct Hand : host::Component {
    HOST_TYPE(Hand, host::Component)
  public:
    int spawned = 0;
    int thrown = 0;
    void Spawn() { ++spawned; }
    void Throw(int force) { thrown += force; }
};

// The 120 warm-up frames make 2 s, which covers a 1 s particle lifetime, about four loops of the
// clip and more than three rounds of burst replays. A scene that needs longer to settle needs a
// longer warm-up.
void RunFrames(benchmark::State& state, host::Engine& engine) {
    for (int i = 0; i < 120; ++i) engine.Frame(kFrame);  // reach the steady state
    // Opened after the warm-up, so that allocations made while the scene fills up don't count
    // against the steady frames.
    bench::AllocationScope allocations;
    for (auto _ : state) engine.Frame(kFrame);
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations.Count()) /
                                                        static_cast<double>(state.iterations()));
}

void AddAsset(const std::string& name, const char* json) {
    host::Resources::Add(name, host::Resources::MakeAsset(host::Json::parse(json), name));
}

void Animators(benchmark::State& state) {
    host::Engine engine;
    // A 0.5 s loop at 60 frames a second: each event fires every 30 frames.
    AddAsset("Swing", R"({"type": "AnimationClip", "length": 0.5, "loop": true,
        "curves": [
          {"path": "Arm", "property": "rotation", "interpolation": "smooth", "keys": [
            {"time": 0, "value": [0, 0, 0]}, {"time": 0.25, "value": [-90, 0, 0]},
            {"time": 0.5, "value": [0, 0, 0]}]},
          {"path": "Arm/Hand", "property": "position", "keys": [
            {"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 1, 0]}]},
          {"path": "", "property": "scale", "keys": [
            {"time": 0, "value": [1, 1, 1]}, {"time": 0.25, "value": [1.1, 1.1, 1.1]},
            {"time": 0.5, "value": [1, 1, 1]}]}],
        "events": [{"time": 0.1, "method": "SpawnProjectile"},
                   {"time": 0.3, "method": "ThrowProjectile", "int": 3}]})");
    AddAsset("Swinger", R"({"type": "AnimatorController",
        "states": [{"name": "Swing", "clip": {"asset": "Swing"}}]})");
    // Each thrower repeats the hierarchy the clip's paths name: an empty path is the thrower
    // itself, then "Arm" and "Arm/Hand". Renaming an object means changing the clip as well.
    constexpr int kAnimators = 20;
    for (int i = 0; i < kAnimators; ++i) {
        host::SceneObject& thrower = engine.CreateObject("Thrower" + std::to_string(i));
        host::SceneObject& arm = engine.CreateObject("Arm", &thrower.GetTransform());
        engine.CreateObject("Hand", &arm.GetTransform());
        // The component sits on the thrower beside the Animator; the child object called "Hand" is
        // only a target for the position curve.
        thrower.Add<Hand>();
        thrower.Add<host::Animator>().controller =
            host::Resources::Load<host::AnimatorController>("Swinger");
    }
    RunFrames(state, engine);
    state.counters["animators"] = kAnimators;
}
BENCHMARK(Animators)->Unit(benchmark::kMicrosecond);

void ParticleEffects(benchmark::State& state) {
    host::Engine engine;
    constexpr int kEffects = 50;
    for (int i = 0; i < kEffects; ++i) {
        host::SceneObject& object = engine.CreateObject("Fx" + std::to_string(i));
        object.GetTransform().SetPosition({static_cast<float>(i), 0.f, 0.f});
        auto& fx = object.Add<host::ParticleEffect>();
        // 100 a second for a second each: 100 live once the first have died.
        fx.rateOverTime = 100.f;
        fx.startLifetime = {1.f, 1.f};
        fx.startSpeed = {1.f, 3.f};
        fx.gravityModifier = 0.5f;
        fx.sizeOverLifetime.keys = {{0.f, 1.f}, {1.f, 0.f}};
        fx.colorOverLifetime.keys = {{0.f, glm::vec4(1.f)}, {1.f, glm::vec4(1.f, 1.f, 1.f, 0.f)}};
        fx.shape.type = host::ParticleShapeType::Cone;
        // Even effects simulate in local space and odd ones in world space, 25 of each, so the
        // figure mixes both.
        fx.simulationSpace = i % 2 ? host::ParticleSpace::World : host::ParticleSpace::Local;
        // Equal to rate times lifetime (100 a second for 1 s), so raising either one without this
        // cap would not raise the live count.
        fx.maxParticles = 100;
    }
    RunFrames(state, engine);
    size_t live = 0;
    for (auto* fx : engine.FindAll<host::ParticleEffect>()) live += fx->ParticleCount();
    state.counters["particles"] = static_cast<double>(live);
}
BENCHMARK(ParticleEffects)->Unit(benchmark::kMicrosecond);

void CutBursts(benchmark::State& state) {
    host::Engine engine;
    constexpr int kEffects = 500;
    // 36 frames at 1/60 s are the 0.6 s between two plays of one effect.
    constexpr int kFramesBetweenPlays = 36;
    std::vector<host::ParticleEffect*> effects;
    for (int i = 0; i < kEffects; ++i) {
        host::SceneObject& object = engine.CreateObject("Juice" + std::to_string(i));
        object.GetTransform().SetPosition(
            {static_cast<float>(i % 25), 1.f, 0.1f * static_cast<float>(i / 25)});
        auto& fx = object.Add<host::ParticleEffect>();
        // Plays come only from the BeginFrame hook below, and with no looping and no rate, the
        // burst is the one source of particles.
        fx.SetPlayOnAwake(false);
        fx.looping = false;
        fx.duration = 0.3f;
        fx.rateOverTime = 0.f;
        fx.bursts = {{.time = 0.f, .count = 28}};
        // The mean is 0.525 s, so 28 particles every 0.6 s leave about 24.5 alive per effect, some
        // 12,000 over 500.
        fx.startLifetime = {0.35f, 0.7f};
        fx.startSpeed = {2.f, 5.f};
        fx.startSize = {0.08f, 0.18f};
        fx.startColor = {{0.98f, 0.9f, 0.7f, 1.f}, {0.9f, 0.15f, 0.15f, 1.f}};
        fx.sizeOverLifetime.keys = {{0.f, 1.f}, {1.f, 0.2f}};
        fx.colorOverLifetime.keys = {{0.f, glm::vec4(1.f)},
                                     {0.7f, glm::vec4(1.f, 1.f, 1.f, 0.9f)},
                                     {1.f, glm::vec4(1.f, 1.f, 1.f, 0.f)}};
        fx.gravityModifier = 1.2f;
        fx.shape = {.type = host::ParticleShapeType::Sphere, .radius = 0.25f};
        fx.simulationSpace = host::ParticleSpace::World;
        // Particles that live past 0.6 s overlap the next burst; 40 leaves room for 12 of them
        // beside the 28 new ones.
        fx.maxParticles = 40;
        effects.push_back(&fx);
    }
    size_t frame = 0;
    // Staggers the plays so that each frame costs about the same: frame 0 plays effects 0, 36, 72
    // and so on. With 500 effects, 32 frames of each 36 play 14 and the other four play 13. The
    // hooks capture locals by reference, so no frame may run once this function has returned.
    engine.AddStageHook(host::FrameStage::BeginFrame, [&] {
        for (size_t i = frame % kFramesBetweenPlays; i < effects.size(); i += kFramesBetweenPlays)
            effects[i]->Play();
        ++frame;
    });
    float drawn = 0.f;
    if (state.range(0) != 0) {
        engine.AddStageHook(host::FrameStage::Render, [&] {
            for (const host::ParticleEffect* fx : effects) {
                fx->Particles().ForEach([&](glm::vec3 at, float size, const glm::vec4& color) {
                    drawn += at.y + size + color.w;
                });
            }
        });
    }
    RunFrames(state, engine);
    // Keeps the sum observable, so that the compiler can't drop the reads that the Render hook is
    // there to time.
    benchmark::DoNotOptimize(drawn);
    size_t live = 0;
    for (auto* fx : effects) live += fx->ParticleCount();
    state.counters["particles"] = static_cast<double>(live);
}
// The gap between the two runs is the cost of reading the particles.
BENCHMARK(CutBursts)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

// These strings must match the "method" names in the clip's events, not the C++ names;
// ThrowProjectile takes the event's int, 3 here.
HOST_DEFINE_TYPE(Hand, "Hand", [](auto& t) {
    t.Method("SpawnProjectile", &Hand::Spawn);
    t.Method("ThrowProjectile", &Hand::Throw);
})

BENCHMARK_MAIN();
