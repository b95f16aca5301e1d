#pragma once

#include <tuple>
#include <utility>
#include <vector>

#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "host/anim/plain_struct.h"
#include "host/core/named_enum.h"
#include "host/core/random.h"

namespace host {

// A number drawn uniformly between min and max. Data writes one number or [min, max].
struct ValueRange {
    float min = 0.f;
    float max = 0.f;
    float Draw(Random& random) const { return random.Range(min, max); }
};

// A colour drawn between two (one draw mixes all four channels). Data writes one colour
// [r, g, b, a] or two.
struct ColorRange {
    glm::vec4 min{1.f};
    glm::vec4 max{1.f};
    glm::vec4 Draw(Random& random) const;
};

// A factor over a particle's life: straight between keys at fractions of its lifetime, the
// first key's before it and the last's after. Data writes [[0, 1], [1, 0]] (a number or a
// colour per key). No keys: 1.
template <class V>
struct LifetimeCurve {
    std::vector<std::pair<float, V>> keys;

    V Evaluate(float fraction) const {
        if (keys.empty()) return V(1.f);
        if (fraction <= keys.front().first) return keys.front().second;
        for (size_t i = 1; i < keys.size(); ++i) {
            const auto& [t1, v1] = keys[i];
            if (fraction > t1) continue;
            const auto& [t0, v0] = keys[i - 1];
            return t1 > t0 ? glm::mix(v0, v1, (fraction - t0) / (t1 - t0)) : v1;
        }
        return keys.back().second;
    }
};

struct ParticleBurst {
    float time = 0.f;
    int count = 0;
};

// Where particles start and which way they fly, in the effect's own space: from inside a
// sphere outwards; from inside the half of it towards +Z; or from a disc across +Z, spreading
// up to `angle` degrees from +Z at its rim.
enum class ParticleShapeType { Sphere, Hemisphere, Cone };
struct ParticleShape {
    ParticleShapeType type = ParticleShapeType::Cone;
    float radius = 1.f;
    float angle = 25.f;

    void Sample(Random& random, glm::vec3& position, glm::vec3& direction) const;
};

// Local: particles move with the effect's object. World: they keep to where they were emitted.
enum class ParticleSpace { Local, World };
// How a renderer blends the particles' quads over the scene.
enum class ParticleBlend { Alpha, Additive };
// Stop: emission ends and live particles run out their lives; or they are removed as well.
enum class ParticleStop { Emitting, EmittingAndClear };

}  // namespace host

HOST_ENUM_NAMES(host::ParticleShapeType, {host::ParticleShapeType::Sphere, "sphere"},
                {host::ParticleShapeType::Hemisphere, "hemisphere"},
                {host::ParticleShapeType::Cone, "cone"})
HOST_ENUM_NAMES(host::ParticleSpace, {host::ParticleSpace::Local, "local"},
                {host::ParticleSpace::World, "world"})
HOST_ENUM_NAMES(host::ParticleBlend, {host::ParticleBlend::Alpha, "alpha"},
                {host::ParticleBlend::Additive, "additive"})

template <>
struct host::PlainStruct<host::ParticleBurst> {
    static constexpr auto Fields() {
        return std::tuple{StructField{"time", &ParticleBurst::time},
                          StructField{"count", &ParticleBurst::count}};
    }
};

template <>
struct host::PlainStruct<host::ParticleShape> {
    static constexpr auto Fields() {
        return std::tuple{StructField{"type", &ParticleShape::type},
                          StructField{"radius", &ParticleShape::radius},
                          StructField{"angle", &ParticleShape::angle}};
    }
};

template <>
struct host::FieldCodec<host::ValueRange> {
    static void Read(const Json& json, ValueRange& range, LoadContext& context);
    static Json Write(const ValueRange& range);
};

template <>
struct host::FieldCodec<host::ColorRange> {
    static void Read(const Json& json, ColorRange& range, LoadContext& context);
    static Json Write(const ColorRange& range);
};

template <class V>
struct host::FieldCodec<host::LifetimeCurve<V>> {
    static void Read(const Json& json, LifetimeCurve<V>& curve, LoadContext& context) {
        curve.keys.clear();
        for (const Json& key : json) {
            std::pair<float, V> k{key.at(0).get<float>(), V{}};
            FieldCodec<V>::Read(key.at(1), k.second, context);
            curve.keys.push_back(k);
        }
    }
    static Json Write(const LifetimeCurve<V>& curve) {
        Json out = Json::array();
        for (const auto& [fraction, value] : curve.keys)
            out.push_back(Json::array({fraction, FieldCodec<V>::Write(value)}));
        return out;
    }
};
