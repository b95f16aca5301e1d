#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "host/anim/animation_clip.h"
#include "host/core/ref.h"

namespace host {

class AnimatorController;
class SceneObject;
class Transform;

// What an animator resolves of its controller once, so that a frame looks nothing up by name:
// states by index, transitions by index, triggers by index, and every animated property of the
// objects below the animator as one channel.
class AnimatorBinding {
  public:
    static constexpr int kAnyState = -1;
    static constexpr int kNone = -1;

    struct State {
        std::string name;
        Ref<AnimationClip> clip;
        float speed = 1.f;
        float length = 0.f;
        bool loop = false;
        // Some transition leaves it at its clip's end, so playing stops there exactly once a
        // pass for the transitions to look.
        bool waitsForEnd = false;
        std::vector<int> channels;  // per curve of the clip; kNone when its object is missing
    };
    struct Transition {
        int from = kAnyState;
        int to = 0;
        int trigger = kNone;
        bool atEnd = false;
        float blend = 0.f;
    };
    struct Channel {
        Ref<Transform> target;
        AnimatedProperty property = AnimatedProperty::Position;
        // The value before any state played: what the channel shows while no state animates it.
        glm::vec4 rest{0.f};
        size_t object = 0;  // index into objects
    };

    // Resolves `controller` for an animator on `root`; problems of the data are logged once.
    // Channels of the same targets keep the rest values they had.
    void Bind(const AnimatorController& controller, Transform& root);
    void Clear();

    int FindState(std::string_view name) const;
    int FindTrigger(std::string_view name) const;

    std::vector<State> states;
    int defaultState = kNone;
    std::vector<Transition> transitions;  // any-state ones first
    std::vector<std::string> triggers;
    std::vector<Channel> channels;
    std::vector<Ref<SceneObject>> objects;  // the animated objects, once each

  private:
    int ChannelFor(Transform& target, AnimatedProperty property,
                   const std::vector<Channel>& previous);
};

glm::vec4 ReadProperty(const Transform& target, AnimatedProperty property);
// Writes the value when it differs from the current one; true when it did.
bool WriteProperty(Transform& target, AnimatedProperty property, const glm::vec4& value);
// Blends two values of a property: straight for vectors, by the shortest arc for rotations.
glm::vec4 MixProperty(AnimatedProperty property, const glm::vec4& a, const glm::vec4& b,
                      float weight);

}  // namespace host
