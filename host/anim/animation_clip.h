#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "host/anim/animation_event.h"
#include "host/core/data_asset.h"
#include "host/core/named_enum.h"

namespace host {

enum class AnimatedProperty { Position, Rotation, Scale };
// Linear: straight between keys (rotations by the shortest arc). Smooth: through every key
// with a continuous velocity (Catmull-Rom), starting and ending at rest.
enum class Interpolation { Linear, Smooth };

// A rotation as a quaternion (x, y, z, w); a position or scale with w = 0.
struct Keyframe {
    float time = 0.f;
    glm::vec4 value{0.f};
};

// The local position, rotation or scale of one object, found by its path of names below the
// animator's object (empty: the animator's own).
struct AnimationCurve {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<Keyframe> keys;  // by time

    // Before the first key its value, after the last the last's.
    glm::vec4 Sample(float time) const;
};

// Keyframed curves and events over a length of time, played by animators.
class AnimationClip : public DataAsset {
    HOST_TYPE(AnimationClip, DataAsset)
  public:
    // Seconds; 0 means up to the last key or event.
    float length = 0.f;
    // A looping clip starts again at its end; one that does not holds its last pose.
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;  // by time

    float Length() const;
    // Orders keys and events by time and turns each rotation key to the same side as the one
    // before it, as sampling and firing expect; an animator does it when it takes the clip.
    void Prepare();
};

}  // namespace host

HOST_ENUM_NAMES(host::AnimatedProperty, {host::AnimatedProperty::Position, "position"},
                {host::AnimatedProperty::Rotation, "rotation"},
                {host::AnimatedProperty::Scale, "scale"})
HOST_ENUM_NAMES(host::Interpolation, {host::Interpolation::Linear, "linear"},
                {host::Interpolation::Smooth, "smooth"})

// In data: {"path": "Arm/Hand", "property": "rotation", "interpolation": "smooth",
//           "keys": [{"time": 0, "value": [0, 0, 0]}, ...]}
// Rotation values are Euler angles in degrees [x, y, z] or a quaternion [x, y, z, w].
template <>
struct host::FieldCodec<host::AnimationCurve> {
    static void Read(const Json& json, AnimationCurve& curve, LoadContext& context);
    static Json Write(const AnimationCurve& curve);
};
