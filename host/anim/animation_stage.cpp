#include "host/anim/animation_stage.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "host/anim/animator.h"
#include "host/anim/particle_effect.h"
#include "host/core/debug_dump.h"
#include "host/core/engine.h"
#include "host/core/scene_object.h"
#include "host/core/time.h"

namespace host::AnimationStage {
namespace {

// Members leave a hole while the stage walks the list, filled in after.
template <class T>
class Members {
  public:
    void Add(T& member) { members_.push_back(&member); }
    void Remove(T& member) {
        auto it = std::find(members_.begin(), members_.end(), &member);
        if (it == members_.end()) return;
        if (walking_) {
            *it = nullptr;
            holes_ = true;
        } else {
            members_.erase(it);
        }
    }
    template <class F>
    void ForEach(F&& visit) {
        ForEachKept([&](T& member, std::span<T* const>) {
            visit(member);
            return true;
        });
    }
    // `visit(member, ahead)` says whether the member stays; `ahead` is the members after it
    // (a removed one is null), for a visit that asks the memory for them early.
    template <class F>
    void ForEachKept(F&& visit) {
        walking_ = true;
        const size_t count = members_.size();
        for (size_t i = 0; i < count; ++i) {
            T* member = members_[i];
            if (member &&
                !visit(*member, std::span<T* const>(members_).subspan(i + 1, count - i - 1))) {
                members_[i] = nullptr;
                holes_ = true;
            }
        }
        walking_ = false;
        if (holes_) std::erase(members_, nullptr);
        holes_ = false;
    }
    void Clear() { members_.clear(); }
    std::span<T* const> All() const { return members_; }

  private:
    std::vector<T*> members_;
    bool walking_ = false;
    bool holes_ = false;
};

struct Stage {
    uint64_t run = 0;
    Members<Animator> animators;
    Members<ParticleEffect> effects;
    // The enabled effects with a play or live particles: most effects wait for a cut or a
    // hit, and walking them every frame would read each one for nothing.
    Members<ParticleEffect> awake;

    void Advance() {
        const float deltaTime = Time::DeltaTime();
        animators.ForEach([&](Animator& animator) { animator.Advance(deltaTime); });
        // An effect's fields and particles are small and far apart: each is asked for while
        // the effects before it advance.
        awake.ForEachKept([&](ParticleEffect& effect, std::span<ParticleEffect* const> ahead) {
            if (ahead.size() > 1 && ahead[1]) ahead[1]->FetchFields();
            if (!ahead.empty() && ahead[0]) ahead[0]->FetchParticles();
            return effect.Advance(deltaTime);
        });
    }
};

Stage& TheStage() {
    static Stage stage;
    return stage;
}

// The stage of the current engine's run, hooked into its frame when first asked for.
Stage& Current() {
    Stage& stage = TheStage();
    Engine& engine = Engine::Current();
    if (stage.run != engine.RunId()) {
        stage.run = engine.RunId();
        stage.animators.Clear();
        stage.effects.Clear();
        stage.awake.Clear();
        engine.AddStageHook(FrameStage::Animation, [&stage, run = stage.run] {
            if (stage.run == run) stage.Advance();
        });
    }
    return stage;
}

// Members of an engine run that has ended were dropped with it.
bool OfCurrentRun() {
    return TheStage().run == Engine::Current().RunId();
}

Json Dump() {
    if (!Engine::CurrentOrNull()) return nullptr;
    Json animators = Json::array();
    for (const Animator* a : Current().animators.All()) {
        animators.push_back({{"object", a->Owner().Path()},
                             {"state", a->CurrentState()},
                             {"time", a->StateTime()},
                             {"blending", a->IsBlending()}});
    }
    size_t playing = 0;
    size_t particles = 0;
    for (const ParticleEffect* e : Current().effects.All()) {
        playing += e->IsPlaying() ? 1 : 0;
        particles += e->ParticleCount();
    }
    return {{"animators", std::move(animators)},
            {"effects", Current().effects.All().size()},
            {"effectsPlaying", playing},
            {"particles", particles}};
}
[[maybe_unused]] const bool kInDebugDump = (DebugDump::AddSection("anim", Dump), true);

}  // namespace

void Add(Animator& animator) {
    Current().animators.Add(animator);
}

void Remove(Animator& animator) {
    if (OfCurrentRun()) TheStage().animators.Remove(animator);
}
void Add(ParticleEffect& effect) {
    Current().effects.Add(effect);
}
void Remove(ParticleEffect& effect) {
    if (OfCurrentRun()) TheStage().effects.Remove(effect);
}
void Wake(ParticleEffect& effect) {
    Current().awake.Add(effect);
}
void Sleep(ParticleEffect& effect) {
    if (OfCurrentRun()) TheStage().awake.Remove(effect);
}

std::span<Animator* const> Animators() {
    return Current().animators.All();
}
std::span<ParticleEffect* const> Effects() {
    return Current().effects.All();
}

}  // namespace host::AnimationStage
