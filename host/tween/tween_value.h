#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace host {

// How a tween blends its start and end values.
enum class TweenBlend : uint8_t {
    None,      // a delayed call: no value
    Linear,    // component by component
    Rotation,  // spherical, the short way round
};

// The value types a tween can animate, packed into four floats for the engine's pool; a value
// uses the first kLanes of them.
template <class T>
struct TweenValueTraits;

template <>
struct TweenValueTraits<float> {
    static constexpr TweenBlend kBlend = TweenBlend::Linear;
    static constexpr int kLanes = 1;
    static glm::vec4 Pack(float v) { return {v, 0.0f, 0.0f, 0.0f}; }
    static float Unpack(const glm::vec4& v) { return v.x; }
};

template <>
struct TweenValueTraits<glm::vec2> {
    static constexpr TweenBlend kBlend = TweenBlend::Linear;
    static constexpr int kLanes = 2;
    static glm::vec4 Pack(const glm::vec2& v) { return {v.x, v.y, 0.0f, 0.0f}; }
    static glm::vec2 Unpack(const glm::vec4& v) { return {v.x, v.y}; }
};

template <>
struct TweenValueTraits<glm::vec3> {
    static constexpr TweenBlend kBlend = TweenBlend::Linear;
    static constexpr int kLanes = 3;
    static glm::vec4 Pack(const glm::vec3& v) { return {v.x, v.y, v.z, 0.0f}; }
    static glm::vec3 Unpack(const glm::vec4& v) { return {v.x, v.y, v.z}; }
};

// Colours are four floats: red, green, blue, alpha.
template <>
struct TweenValueTraits<glm::vec4> {
    static constexpr TweenBlend kBlend = TweenBlend::Linear;
    static constexpr int kLanes = 4;
    static glm::vec4 Pack(const glm::vec4& v) { return v; }
    static glm::vec4 Unpack(const glm::vec4& v) { return v; }
};

template <>
struct TweenValueTraits<glm::quat> {
    static constexpr TweenBlend kBlend = TweenBlend::Rotation;
    static constexpr int kLanes = 4;
    static glm::vec4 Pack(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
    static glm::quat Unpack(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }
};

template <class T>
concept TweenValue = requires {
    TweenValueTraits<T>::kBlend;
};

}  // namespace host
