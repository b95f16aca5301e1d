#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/anim/animator_binding.h"
#include "host/anim/animator_controller.h"
#include "host/core/component.h"
#include "host/core/ref.h"

namespace host {

// Plays an animator controller on its scene object, in the frame's animation stage on the
// engine's scaled time: the current state's clip poses the objects below, a transition blends
// two states, and the clips' events call methods of this object's components. Every event
// fires once per pass of its clip: also when a long frame passes it several times, at a loop's
// wrap, and in a state being blended out. Transitions are looked for when no blend is under way
// (a trigger set meanwhile waits), any-state ones first. Enabling the animator starts its
// default state afresh with no trigger set.
class Animator : public Component {
    HOST_TYPE(Animator, Component)
  public:
    // Authored: the controller asset ({"asset": name}) and a speed for all its states.
    Ref<AnimatorController> controller;
    float speed = 1.f;

    // A trigger stays set until a transition consumes it or it is reset. An unknown name is
    // reported and ignored.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    // Starts a state from its beginning at once, with no blend.
    void Play(std::string_view state);
    // The state playing, or being blended to; empty before the animator has a controller.
    const std::string& CurrentState() const;
    // Seconds of its clip since the current state began, or began its current pass.
    float StateTime() const { return current_.time; }
    bool IsBlending() const { return blending_; }
    // Takes the controller's states, clips and targets again, after they changed.
    void Rebind();

    // One frame of the animation stage: transitions, clip time and events, then the pose.
    void Advance(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Playhead {
        int state = AnimatorBinding::kNone;
        float time = 0.f;
        // Events at `time` itself have yet to fire (a state just entered).
        bool fresh = true;
    };

    bool Bound();
    void Restart();
    void Enter(int state, float blend);
    void TakeTransition();
    bool AtEnd(const Playhead& playhead) const;
    float ClipTimeToEnd(const Playhead& playhead) const;
    // Moves a playhead `delta` clip seconds on (exactly to its end with `toEnd`) and fires the
    // events passed. False when an event changed what plays, so the frame stops there.
    bool AdvancePlayhead(Playhead& playhead, float delta, bool toEnd);
    bool FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom);
    void ApplyPose();
    void SampleInto(const Playhead& playhead, std::vector<glm::vec4>& values,
                    std::vector<uint8_t>& sampled) const;
    void NotifyAnimated();

    AnimatorBinding binding_;
    Ref<AnimatorController> bound_;
    std::vector<uint8_t> triggers_;
    Playhead current_;
    Playhead previous_;  // the state being blended out
    bool blending_ = false;
    float blendElapsed_ = 0.f;
    float blendDuration_ = 0.f;
    // Changes whenever something other than a transition changes what plays.
    uint32_t serial_ = 0;
    // Scratch of one frame's pose, sized by the binding.
    std::vector<glm::vec4> from_, to_;
    std::vector<uint8_t> hasFrom_, hasTo_, changed_;
    std::vector<const AnimationEvent*> reportedEvents_;
};

}  // namespace host
