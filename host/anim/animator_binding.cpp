/*
 * Turns a controller's names into indexes and object references below one root, and reads, writes
 * and blends the property values behind them. Bind works in a fixed order: states with their
 * channels first, then the default state and triggers, then transitions, which look up both.
 * States that animate the same property of the same object share one channel. Indexes hold only
 * until the next Bind or Clear, which rebuild or empty the lists.
 */
#include "host/anim/animator_binding.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "host/anim/animator_controller.h"
#include "host/core/log.h"
#include "host/core/scene_object.h"
#include "host/core/transform.h"

namespace host {

void AnimatorBinding::Clear() {
    states.clear();
    defaultState = kNone;
    transitions.clear();
    triggers.clear();
    channels.clear();
    objects.clear();
}

// When two states share a name the first one wins, also for transitions that name it.
int AnimatorBinding::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return kNone;
}

int AnimatorBinding::FindTrigger(std::string_view name) const {
    for (size_t i = 0; i < triggers.size(); ++i) {
        if (triggers[i] == name) return static_cast<int>(i);
    }
    return kNone;
}

// Finds or appends the channel for one property of one object. A child's position and then its
// rotation, bound first, give channels 0 and 1 that share object 0; a second clip moving the same
// child gets channel 0 again.
int AnimatorBinding::ChannelFor(Transform& target, AnimatedProperty property,
                                const std::vector<Channel>& previous) {
    auto same = [&](const Channel& c) { return c.target == &target && c.property == property; };
    if (auto it = std::find_if(channels.begin(), channels.end(), same); it != channels.end())
        return static_cast<int>(it - channels.begin());
    Channel channel;
    channel.target = &target;
    channel.property = property;
    const auto kept = std::find_if(previous.begin(), previous.end(), same);
    // By a rebind the object may already show an animated pose, so a rest value kept from before
    // is used instead of reading that pose back as rest.
    channel.rest = kept != previous.end() ? kept->rest : ReadProperty(target, property);
    const Ref<SceneObject> object(&target.Owner());
    const auto at = std::find(objects.begin(), objects.end(), object);
    channel.object = static_cast<size_t>(at - objects.begin());
    if (at == objects.end()) objects.push_back(object);
    channels.push_back(channel);
    return static_cast<int>(channels.size()) - 1;
}

void AnimatorBinding::Bind(const AnimatorController& controller, Transform& root) {
    // Moved out ahead of Clear, which would otherwise drop the rest values ChannelFor looks for.
    const std::vector<Channel> previous = std::move(channels);
    Clear();
    const std::string where =
        "The animator on " + root.Owner().Path() + " (" + controller.Name() + ")";

    for (const AnimatorState& authored : controller.states) {
        State state;
        state.name = authored.name;
        state.clip = authored.clip;
        state.speed = std::max(0.f, authored.speed);
        if (AnimationClip* clip = authored.clip.Get()) {
            clip->Prepare();
            state.length = clip->Length();
            state.loop = clip->loop;
            for (const AnimationCurve& curve : clip->curves) {
                Transform* target =
                    curve.path.empty() || curve.path == "." ? &root : root.Find(curve.path);
                if (!target) {
                    Log::Warning(where + ": clip " + clip->Name() + " animates \"" + curve.path +
                                 "\", which is not there.");
                }
                // kNone keeps this list parallel to the clip's curves, so curve i is still found
                // at entry i when an earlier object is missing.
                state.channels.push_back(target ? ChannelFor(*target, curve.property, previous)
                                                : kNone);
            }
        } else {
            // The state is still added, with length 0 and no channels, so state indexes match the
            // authored order.
            Log::Warning(where + ": state " + authored.name + " has no clip.");
        }
        states.push_back(std::move(state));
    }

    defaultState = states.empty() ? kNone : 0;
    if (!controller.defaultState.empty()) {
        if (const int found = FindState(controller.defaultState); found != kNone) {
            defaultState = found;
        } else {
            Log::Error(where + ": the default state " + controller.defaultState +
                       " is not there; it starts in the first state.");
        }
    }

    for (const std::string& trigger : controller.triggers) {
        if (FindTrigger(trigger) == kNone) triggers.push_back(trigger);
    }
    // Two passes over the same list: any-state transitions go in first, and each group keeps its
    // authored order.
    for (const bool anyState : {true, false}) {
        for (const AnimatorTransition& authored : controller.transitions) {
            if ((authored.from == AnimatorController::kAnyState) != anyState) continue;
            Transition transition;
            transition.from = anyState ? kAnyState : FindState(authored.from);
            transition.to = FindState(authored.to);
            const std::string name = authored.from + " -> " + authored.to;
            // kAnyState and kNone are both -1, so a missing source can only be told apart by the
            // pass it was read in.
            if ((!anyState && transition.from == kNone) || transition.to == kNone) {
                Log::Error(where + ": transition " + name + " names a state that is not there.");
                continue;
            }
            if (authored.trigger.empty() && !authored.atEnd) {
                Log::Error(where + ": transition " + name +
                           " has neither a trigger nor atEnd and is left out.");
                continue;
            }
            if (!authored.trigger.empty()) {
                transition.trigger = FindTrigger(authored.trigger);
                if (transition.trigger == kNone) {
                    // Appended at the end, so trigger indexes already given out stay valid.
                    triggers.push_back(authored.trigger);
                    transition.trigger = static_cast<int>(triggers.size()) - 1;
                }
            }
            transition.atEnd = authored.atEnd;
            transition.blend = std::max(0.f, authored.blend);
            if (transition.atEnd) {
                for (size_t s = 0; s < states.size(); ++s) {
                    if (anyState || static_cast<int>(s) == transition.from)
                        states[s].waitsForEnd = true;
                }
            }
            transitions.push_back(transition);
        }
    }
}

glm::vec4 ReadProperty(const Transform& target, AnimatedProperty property) {
    switch (property) {
        case AnimatedProperty::Position:
            return glm::vec4(target.LocalPosition(), 0.f);
        case AnimatedProperty::Scale:
            return glm::vec4(target.LocalScale(), 0.f);
        case AnimatedProperty::Rotation: {
            const glm::quat q = target.LocalRotation();
            // Packed as x, y, z, w, while the glm::quat constructor calls in WriteProperty and
            // MixProperty pass w first.
            return {q.x, q.y, q.z, q.w};
        }
    }
    return glm::vec4(0.f);
}

bool WriteProperty(Transform& target, AnimatedProperty property, const glm::vec4& value) {
    // All four components are compared exactly. Positions and scales read back with w 0, so a
    // value with another w counts as changed.
    if (ReadProperty(target, property) == value) return false;
    switch (property) {
        case AnimatedProperty::Position:
            target.SetLocalPosition(glm::vec3(value));
            break;
        case AnimatedProperty::Scale:
            target.SetLocalScale(glm::vec3(value));
            break;
        case AnimatedProperty::Rotation:
            target.SetLocalRotation(glm::quat(value.w, value.x, value.y, value.z));
            break;
    }
    return true;
}

glm::vec4 MixProperty(AnimatedProperty property, const glm::vec4& a, const glm::vec4& b,
                      float weight) {
    // Weight 0 gives a and 1 gives b: 2 and 6 at 0.25 mix to 3. Mixing quaternion components this
    // way would lose their unit length.
    if (property != AnimatedProperty::Rotation) return glm::mix(a, b, weight);
    const glm::quat q =
        glm::slerp(glm::quat(a.w, a.x, a.y, a.z), glm::quat(b.w, b.x, b.y, b.z), weight);
    return {q.x, q.y, q.z, q.w};
}

}  // namespace host
