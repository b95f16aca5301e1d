#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "host/anim/animation_clip.h"
#include "host/anim/plain_struct.h"
#include "host/core/data_asset.h"
#include "host/core/ref.h"

namespace host {

// A state plays one clip, `speed` times as fast as the animator.
struct AnimatorState {
    std::string name;
    Ref<AnimationClip> clip;
    float speed = 1.f;
};

// Leaves `from` (or any state, kAnyState) for `to`, blending the two over `blend` seconds,
// when its trigger is set (which it then consumes), when the state's clip reaches its end, or
// when both hold if it names both.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::string trigger;
    bool atEnd = false;
    float blend = 0.f;
};

// The states of an animator and the ways between them. Any-state transitions are tried before
// the current state's own, each list in its authored order; a state's clip holds its pose or
// loops as the clip says.
class AnimatorController : public DataAsset {
    HOST_TYPE(AnimatorController, DataAsset)
  public:
    static constexpr const char* kAnyState = "*";

    std::vector<AnimatorState> states;
    // Empty: the first state.
    std::string defaultState;
    std::vector<AnimatorTransition> transitions;
    // Triggers that no transition names yet but code may set; the transitions' own are known
    // without being listed.
    std::vector<std::string> triggers;
};

}  // namespace host

template <>
struct host::PlainStruct<host::AnimatorState> {
    static constexpr auto Fields() {
        return std::tuple{StructField{"name", &AnimatorState::name},
                          StructField{"clip", &AnimatorState::clip},
                          StructField{"speed", &AnimatorState::speed}};
    }
};

template <>
struct host::PlainStruct<host::AnimatorTransition> {
    static constexpr auto Fields() {
        return std::tuple{StructField{"from", &AnimatorTransition::from},
                          StructField{"to", &AnimatorTransition::to},
                          StructField{"trigger", &AnimatorTransition::trigger},
                          StructField{"atEnd", &AnimatorTransition::atEnd},
                          StructField{"blend", &AnimatorTransition::blend}};
    }
};
