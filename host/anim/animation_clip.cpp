/*
 * Samples keyframed curves and puts clip data into the order that sampling needs. Reading a curve
 * from JSON turns each value into four floats, a rotation being stored as a unit quaternion.
 * Prepare then sorts keys and events and evens out rotation signs. It has to run before Sample,
 * whose binary search and use of the first and last key both rely on keys in time order.
 */
#include "host/anim/animation_clip.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "host/core/fields.h"

namespace host {

HOST_DEFINE_TYPE(AnimationClip, "AnimationClip", [](auto& t) {
    t.Field("length", &AnimationClip::length);
    t.Field("loop", &AnimationClip::loop);
    t.Field("curves", &AnimationClip::curves);
    t.Field("events", &AnimationClip::events);
})

namespace {

// The glm constructor takes w first, while a key keeps it last, so the order is swapped here and
// back in FromQuat.
glm::quat ToQuat(const glm::vec4& v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}
glm::vec4 FromQuat(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}

// Cubic Hermite between p0 and p1 with velocities m0 and m1 (per unit of u), u in [0, 1].
glm::vec4 Hermite(const glm::vec4& p0, const glm::vec4& m0, const glm::vec4& p1,
                  const glm::vec4& m1, float u) {
    // At u = 0 only p0 has weight and at u = 1 only p1, so the curve meets both keys exactly. With
    // zero velocities, u = 0.5 gives each key a weight of 0.5.
    const float u2 = u * u;
    const float u3 = u2 * u;
    return (2 * u3 - 3 * u2 + 1) * p0 + (u3 - 2 * u2 + u) * m0 + (-2 * u3 + 3 * u2) * p1 +
           (u3 - u2) * m1;
}

}  // namespace

glm::vec4 AnimationCurve::Sample(float time) const {
    // An empty curve gives the identity rotation, or zero for a position and also for a scale.
    if (keys.empty())
        return property == AnimatedProperty::Rotation ? glm::vec4(0, 0, 0, 1) : glm::vec4(0.f);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The returns above leave a time strictly inside the keys, so both i and i + 1 are valid. With
    // keys at 0, 1 and 3, time 1 finds the key at 3, giving i = 1 and u = 0.
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const Keyframe& k) { return t < k.time; });
    const size_t i = static_cast<size_t>(after - keys.begin()) - 1;
    const Keyframe& k0 = keys[i];
    const Keyframe& k1 = keys[i + 1];
    const float span = k1.time - k0.time;
    const float u = span > 0.f ? (time - k0.time) / span : 1.f;
    if (interpolation == Interpolation::Linear) {
        if (property == AnimatedProperty::Rotation)
            return FromQuat(glm::slerp(ToQuat(k0.value), ToQuat(k1.value), u));
        return glm::mix(k0.value, k1.value, u);
    }
    // Catmull-Rom velocities for uneven key times; the first and last keys are at rest.
    auto velocity = [&](size_t k) {
        // This is a velocity per second; the calls below multiply it by span to get it per unit of
        // u. With values 0, 2 and 6 at times 0, 1 and 3, the middle key gets 6 / 3 = 2, or 4 over
        // the two-second segment.
        if (k == 0 || k + 1 >= keys.size()) return glm::vec4(0.f);
        const float dt = keys[k + 1].time - keys[k - 1].time;
        return dt > 0.f ? (keys[k + 1].value - keys[k - 1].value) / dt : glm::vec4(0.f);
    };
    const glm::vec4 value =
        Hermite(k0.value, velocity(i) * span, k1.value, velocity(i + 1) * span, u);
    // Mixing quaternions component by component leaves unit length, so the result is normalized
    // before it is used as a rotation.
    if (property == AnimatedProperty::Rotation) return FromQuat(glm::normalize(ToQuat(value)));
    return value;
}

float AnimationClip::Length() const {
    // A set length wins even when keys or events lie beyond it.
    if (length > 0.f) return length;
    float end = 0.f;
    for (const AnimationCurve& curve : curves) {
        if (!curve.keys.empty()) end = std::max(end, curve.keys.back().time);
    }
    for (const AnimationEvent& event : events) end = std::max(end, event.time);
    return end;
}

void AnimationClip::Prepare() {
    // Sorted data is left in place: events may be firing from it.
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    auto sort = [&](auto& list) {
        // The stable sort keeps events of equal time in their authored order, which is also the
        // order they fire in.
        if (!std::is_sorted(list.begin(), list.end(), byTime))
            std::stable_sort(list.begin(), list.end(), byTime);
    };
    for (AnimationCurve& curve : curves) {
        sort(curve.keys);
        if (curve.property != AnimatedProperty::Rotation) continue;
        for (size_t k = 0; k < curve.keys.size(); ++k) {
            glm::vec4& q = curve.keys[k].value;
            // q and -q are the same rotation, but Smooth mixes raw components and would swing the
            // long way between opposite signs. Each key is compared with its already turned
            // predecessor, so one pass settles the whole curve.
            if (k > 0 && glm::dot(q, curve.keys[k - 1].value) < 0.f) q = -q;
        }
    }
    sort(events);
}

}  // namespace host

void host::FieldCodec<host::AnimationCurve>::Read(const Json& json, AnimationCurve& curve,
                                                  LoadContext& context) {
    curve = AnimationCurve{};
    curve.path = json.value("path", std::string());
    // The property has to be known before the keys are read, because it decides whether a value is
    // parsed as a rotation or as a vector.
    if (json.contains("property"))
        FieldCodec<AnimatedProperty>::Read(json["property"], curve.property, context);
    if (json.contains("interpolation"))
        FieldCodec<Interpolation>::Read(json["interpolation"], curve.interpolation, context);
    for (const Json& key : json.at("keys")) {
        Keyframe k;
        k.time = key.at("time").get<float>();
        const Json& value = key.at("value");
        if (curve.property == AnimatedProperty::Rotation) {
            glm::quat q;
            FieldCodec<glm::quat>::Read(value, q, context);
            k.value = FromQuat(glm::normalize(q));
        } else {
            glm::vec3 v;
            FieldCodec<glm::vec3>::Read(value, v, context);
            k.value = glm::vec4(v, 0.f);
        }
        curve.keys.push_back(k);
    }
}

// Rotations are written as quaternions, so a curve authored in Euler angles comes back in the
// four-number form.
host::Json host::FieldCodec<host::AnimationCurve>::Write(const AnimationCurve& curve) {
    Json keys = Json::array();
    for (const Keyframe& k : curve.keys) {
        const Json value = curve.property == AnimatedProperty::Rotation
                               ? Json::array({k.value.x, k.value.y, k.value.z, k.value.w})
                               : Json::array({k.value.x, k.value.y, k.value.z});
        keys.push_back({{"time", k.time}, {"value", value}});
    }
    return {{"path", curve.path},
            {"property", FieldCodec<AnimatedProperty>::Write(curve.property)},
            {"interpolation", FieldCodec<Interpolation>::Write(curve.interpolation)},
            {"keys", std::move(keys)}};
}
