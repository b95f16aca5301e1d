/*
 * Plays the states of a controller on an object and those below it. Rebind resolves the controller
 * into binding_, and states, triggers and channels are then handled as indices into it. Each
 * Advance takes transitions, moves the current playhead and, during a blend, the previous one,
 * fires the events passed, and finally writes the pose. Event methods can call back into the
 * animator, so serial_ is raised by Restart and Play, and the code firing events stops when it
 * changes.
 */
#include "host/anim/animator.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "host/anim/animation_stage.h"
#include "host/core/log.h"
#include "host/core/scene_object.h"
#include "host/core/transform.h"

namespace host {

HOST_DEFINE_TYPE(Animator, "Animator", [](auto& t) {
    t.Field("controller", &Animator::controller);
    t.Field("speed", &Animator::speed);
})

namespace {

// Infinity drops out of std::min, so a moment that does not come puts no limit on a step.
constexpr float kNever = std::numeric_limits<float>::infinity();
// Transitions and ends looked at per frame at most: a loop of zero-length states cannot hang
// the frame.
constexpr int kMaxStepsPerFrame = 16;

// CurrentState returns a reference, so the empty name needs storage that outlives the call.
const std::string kNoState;

}  // namespace

void Animator::OnEnable() {
    Component::OnEnable();
    Bound();
    // Bound restarts only when the controller changed; this call makes enabling again with the
    // same controller start from the default state too.
    Restart();
    AnimationStage::Add(*this);
}

void Animator::OnDisable() {
    Component::OnDisable();
    AnimationStage::Remove(*this);
}

// Comparing on each call lets a newly assigned controller take effect at the next use, without a
// setter.
bool Animator::Bound() {
    if (!(bound_ == controller)) Rebind();
    return bound_ != nullptr;
}

void Animator::Rebind() {
    bound_ = controller;
    if (AnimatorController* c = controller.Get()) {
        binding_.Bind(*c, GetTransform());
    } else {
        binding_.Clear();
    }
    const size_t channels = binding_.channels.size();
    // The value buffers are indexed by channel and changed_ by object, so they are sized again
    // with every new binding.
    from_.assign(channels, glm::vec4(0.f));
    to_.assign(channels, glm::vec4(0.f));
    hasFrom_.assign(channels, 0);
    hasTo_.assign(channels, 0);
    changed_.assign(binding_.objects.size(), 0);
    // The list holds addresses of events in the old controller's clips, which mean nothing for the
    // new binding.
    reportedEvents_.clear();
    Restart();
}

void Animator::Restart() {
    // Tells a FireEvents call further up the stack that its playhead has been replaced.
    ++serial_;
    triggers_.assign(binding_.triggers.size(), 0);
    blending_ = false;
    current_ = Playhead{binding_.defaultState};
}

void Animator::SetTrigger(std::string_view name) {
    const int trigger = Bound() ? binding_.FindTrigger(name) : AnimatorBinding::kNone;
    if (trigger == AnimatorBinding::kNone) {
        Log::Warning("The animator on " + Owner().Path() + " has no trigger \"" +
                     std::string(name) + "\".");
        return;
    }
    // The trigger stays set until a transition uses it, ResetTrigger clears it or the animator
    // restarts. Setting it twice counts once.
    triggers_[static_cast<size_t>(trigger)] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    const int trigger = Bound() ? binding_.FindTrigger(name) : AnimatorBinding::kNone;
    if (trigger != AnimatorBinding::kNone) triggers_[static_cast<size_t>(trigger)] = 0;
}

// Being const, this cannot rebind: after a controller change it answers from the old binding until
// another call binds the new one.
bool Animator::IsTriggerSet(std::string_view name) const {
    const int trigger = binding_.FindTrigger(name);
    return trigger != AnimatorBinding::kNone && triggers_[static_cast<size_t>(trigger)] != 0;
}

void Animator::Play(std::string_view state) {
    const int index = Bound() ? binding_.FindState(state) : AnimatorBinding::kNone;
    if (index == AnimatorBinding::kNone) {
        Log::Warning("The animator on " + Owner().Path() + " has no state \"" + std::string(state) +
                     "\".");
        return;
    }
    // Play cuts to the state without a blend, and starts it over if it is already playing.
    ++serial_;
    Enter(index, 0.f);
}

const std::string& Animator::CurrentState() const {
    if (current_.state == AnimatorBinding::kNone) return kNoState;
    return binding_.states[static_cast<size_t>(current_.state)].name;
}

// A blend keeps the outgoing playhead so that its state goes on moving while it fades. blending_
// is set only for a positive duration, which ApplyPose relies on when it divides by it.
void Animator::Enter(int state, float blend) {
    blending_ = blend > 0.f;
    if (blending_) {
        previous_ = current_;
        blendElapsed_ = 0.f;
        blendDuration_ = blend;
    }
    current_ = Playhead{state};
}

bool Animator::AtEnd(const Playhead& playhead) const {
    return playhead.time >= binding_.states[static_cast<size_t>(playhead.state)].length;
}

// The result is in clip seconds, before the state's speed is applied. It is finite only for a
// state that waits for its end, so other states are not split into extra steps.
float Animator::ClipTimeToEnd(const Playhead& playhead) const {
    const AnimatorBinding::State& state = binding_.states[static_cast<size_t>(playhead.state)];
    if (!state.waitsForEnd) return kNever;
    if (playhead.time < state.length) return state.length - playhead.time;
    // At the end already: a loop comes back to it a pass later, a held clip stays.
    return state.loop && state.length > 0.f ? state.length : kNever;
}

// The first transition that fits wins, in the binding's order. The trigger is tested last and
// cleared only on taking the transition, so one that also waits for the clip's end keeps its
// trigger until then.
void Animator::TakeTransition() {
    for (const AnimatorBinding::Transition& t : binding_.transitions) {
        if (t.from != AnimatorBinding::kAnyState && t.from != current_.state) continue;
        if (t.atEnd && !AtEnd(current_)) continue;
        if (t.trigger != AnimatorBinding::kNone) {
            uint8_t& trigger = triggers_[static_cast<size_t>(t.trigger)];
            if (!trigger) continue;
            trigger = 0;
        }
        Enter(t.to, t.blend);
        return;
    }
}

void Animator::Advance(float deltaTime) {
    if (!Bound() || current_.state == AnimatorBinding::kNone) return;
    const Ref<Animator> self(this);
    // A negative speed counts as zero; the clip does not run backwards.
    float remaining = std::max(0.f, deltaTime * speed);
    for (int step = 0; step < kMaxStepsPerFrame; ++step) {
        // Checked before the time left, so a trigger can change the state even in a frame of zero
        // length. During a blend, transitions wait.
        if (!blending_) TakeTransition();
        if (!(remaining > 0.f)) break;
        // Up to the next moment a transition may start: the end of the blend, or the end of
        // the clip for a transition that waits for it.
        const float rate = binding_.states[static_cast<size_t>(current_.state)].speed;
        const float toBlendEnd = blending_ ? blendDuration_ - blendElapsed_ : kNever;
        // Turns clip seconds into animator time: 0.6 s of clip at rate 2 is reached after 0.3 s.
        const float toClipEnd = rate > 0.f ? ClipTimeToEnd(current_) / rate : kNever;
        // With 0.5 s remaining and 0.2 s of blend left, the first step takes 0.2 s and ends the
        // blend; the next looks for a transition and has 0.3 s to spend.
        const float dt = std::min({remaining, toBlendEnd, toClipEnd});
        if (blending_) {
            const float previousRate = binding_.states[static_cast<size_t>(previous_.state)].speed;
            // The outgoing state still fires its events. False means that one of them stopped or
            // replaced playback, so the rest of the frame's time is dropped.
            if (!AdvancePlayhead(previous_, dt * previousRate, false)) break;
        }
        // When the step reaches the clip's end, the playhead is set to the exact length. Adding
        // floats could stop just short, and AtEnd would miss it.
        if (!AdvancePlayhead(current_, dt * rate, toClipEnd <= dt)) break;
        if (blending_) {
            blendElapsed_ += dt;
            if (toBlendEnd <= dt) blending_ = false;
        }
        remaining = dt < remaining ? remaining - dt : 0.f;
    }
    // An event may have removed or disabled the animator, or started another state.
    if (self && ActiveAndEnabled() && current_.state != AnimatorBinding::kNone) ApplyPose();
}

bool Animator::AdvancePlayhead(Playhead& playhead, float delta, bool toEnd) {
    const AnimatorBinding::State& state = binding_.states[static_cast<size_t>(playhead.state)];
    const AnimationClip* clip = state.clip.Get();
    const float length = state.length;
    float from = playhead.time;
    // On a fresh playhead an event exactly at the start still has to fire; on later moves the move
    // before has already covered that time.
    bool includeFrom = playhead.fresh;
    playhead.fresh = false;
    const bool loops = state.loop && length > 0.f;
    if (loops && from >= length) {  // stopped at the end of the last pass
        from = 0.f;
        includeFrom = true;
    }
    // A clip that does not loop is held at its length, while a looping one may run past it and is
    // wrapped below.
    float to = toEnd ? length : std::min(from + delta, loops ? kNever : length);
    while (true) {
        const float passEnd = std::min(to, length);
        // Set before the events fire, as their methods may replace the playhead; after a false
        // result it must not be written again.
        playhead.time = passEnd;
        if (clip && !FireEvents(*clip, from, passEnd, includeFrom)) return false;
        if (!loops || to <= length || toEnd) return true;
        // Wrapped: the next pass, from its start.
        to -= length;
        from = 0.f;
        includeFrom = true;
    }
}

// Fires events later than `from` and up to `to` inclusive, so an event on the border of two moves
// fires once. False tells the caller to stop, because the animator is gone, disabled, restarted or
// was told to play a state.
bool Animator::FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom) {
    const Ref<Animator> self(this);
    const uint32_t serial = serial_;
    for (const AnimationEvent& event : clip.events) {
        // Stopping here relies on the events being sorted by time.
        if (event.time > to) break;
        if (event.time < from || (event.time == from && !includeFrom)) continue;
        const int received = event.Fire(Owner());
        // The method may have destroyed this animator, so no member may be read before this check.
        if (!self) return false;
        // Each event without a receiver is reported once per binding, not on every loop of the
        // clip.
        if (received == 0 && std::find(reportedEvents_.begin(), reportedEvents_.end(), &event) ==
                                 reportedEvents_.end()) {
            reportedEvents_.push_back(&event);
            Log::Warning("Animation event " + event.method + " of clip " + clip.Name() +
                         " has no receiver on " + Owner().Path() + ".");
        }
        if (serial_ != serial || !ActiveAndEnabled()) return false;
    }
    return true;
}

void Animator::SampleInto(const Playhead& playhead, std::vector<glm::vec4>& values,
                          std::vector<uint8_t>& sampled) const {
    // Clearing the flags is enough: values left from an earlier sample are ignored where the flag
    // is 0.
    std::fill(sampled.begin(), sampled.end(), 0);
    const AnimatorBinding::State& state = binding_.states[static_cast<size_t>(playhead.state)];
    const AnimationClip* clip = state.clip.Get();
    if (!clip) return;
    // Taking the smaller count keeps both lists in range if the clip's curves and the bound
    // channels differ in number.
    const size_t curves = std::min(clip->curves.size(), state.channels.size());
    for (size_t i = 0; i < curves; ++i) {
        const int channel = state.channels[i];
        if (channel == AnimatorBinding::kNone) continue;
        values[static_cast<size_t>(channel)] = clip->curves[i].Sample(playhead.time);
        sampled[static_cast<size_t>(channel)] = 1;
    }
}

// Every channel shows the playing state's value, or its rest value where that state animates
// nothing; during a blend the two states' values are mixed by the time blended.
void Animator::ApplyPose() {
    if (blending_) SampleInto(previous_, from_, hasFrom_);
    SampleInto(current_, to_, hasTo_);
    // A blend of 0.4 s that has run 0.1 s gives the new state a weight of 0.25.
    const float weight = blending_ ? blendElapsed_ / blendDuration_ : 1.f;
    std::fill(changed_.begin(), changed_.end(), 0);
    bool anyChanged = false;
    for (size_t c = 0; c < binding_.channels.size(); ++c) {
        const AnimatorBinding::Channel& channel = binding_.channels[c];
        Transform* target = channel.target.Get();
        // A target that no longer exists is passed over and the other channels are still written.
        if (!target) continue;
        glm::vec4 value = hasTo_[c] ? to_[c] : channel.rest;
        if (blending_) {
            const glm::vec4 before = hasFrom_[c] ? from_[c] : channel.rest;
            value = MixProperty(channel.property, before, value, weight);
        }
        if (WriteProperty(*target, channel.property, value)) {
            changed_[channel.object] = 1;
            anyChanged = true;
        }
    }
    // Sent after all channels are written, so components see the finished pose and not half of it.
    if (anyChanged) NotifyAnimated();
}

// The animation-applied step of the components of every object whose pose changed.
void Animator::NotifyAnimated() {
    const Ref<Animator> self(this);
    for (size_t o = 0; o < changed_.size(); ++o) {
        const Ref<SceneObject> object = changed_[o] ? binding_.objects[o] : nullptr;
        // The object and its component count are checked again each time round, since a called
        // component may remove either the object or some of its components.
        for (size_t i = 0; object && i < object->ComponentCount(); ++i) {
            Component& component = object->ComponentAt(i);
            if (!component.ActiveAndEnabled()) continue;
            try {
                component.OnAnimationApplied();
            } catch (const std::exception& e) {
                Log::Error(component.Type().name + ".OnAnimationApplied failed: " + e.what());
            }
            // The animator itself may have been destroyed by the call, and changed_ and binding_
            // with it.
            if (!self) return;
        }
    }
}

}  // namespace host
