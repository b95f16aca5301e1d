/*
 * Draws random start values for particles and converts their ranges to and from JSON. Sample picks
 * a point in a unit shape, takes the direction from it and scales only the position by the radius.
 * The codecs write a range with equal ends in its short form, which their Read accepts as well as
 * the pair.
 */
#include "host/anim/particle_settings.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace host {

glm::vec4 ColorRange::Draw(Random& random) const {
    return glm::mix(min, max, random.Value());
}

void ParticleShape::Sample(Random& random, glm::vec3& position, glm::vec3& direction) const {
    switch (type) {
        case ParticleShapeType::Sphere:
        case ParticleShapeType::Hemisphere: {
            glm::vec3 p = random.InsideUnitSphere();
            // Mirrors the lower half upwards, so no draw is thrown away.
            if (type == ParticleShapeType::Hemisphere) p.z = std::abs(p.z);
            const float length = glm::length(p);
            // The very centre has no outward way: +Z, as for a hemisphere.
            direction = length > 1e-6f ? p / length : glm::vec3(0, 0, 1);
            position = p * radius;
            return;
        }
        case ParticleShapeType::Cone: {
            glm::vec2 disc;
            // Draws from the square until a point falls in the unit disc, which keeps the points
            // even over its area: (0.9, 0.9) gives 1.62 and is drawn again. The number of random
            // values used therefore varies.
            do {
                disc = {random.Range(-1.f, 1.f), random.Range(-1.f, 1.f)};
            } while (glm::dot(disc, disc) > 1.f);
            // The tangent grows without bound towards 90 degrees, hence the limit of 89.
            const float spread =
                std::tan(std::clamp(angle, 0.f, 89.f) * std::numbers::pi_v<float> / 180.f);
            position = glm::vec3(disc * radius, 0.f);
            // The tilt grows with distance from the axis: at 45 degrees the spread is 1, so a rim
            // point leans 45 degrees and one halfway out about 27.
            direction = glm::normalize(glm::vec3(disc * spread, 1.f));
            return;
        }
    }
}

}  // namespace host

void host::FieldCodec<host::ValueRange>::Read(const Json& json, ValueRange& range, LoadContext&) {
    if (json.is_number()) {
        range.min = range.max = json.get<float>();
    } else {
        // The two ends are stored as given, without being put in order.
        range.min = json.at(0).get<float>();
        range.max = json.at(1).get<float>();
    }
}

host::Json host::FieldCodec<host::ValueRange>::Write(const ValueRange& range) {
    if (range.min == range.max) return range.min;
    return Json::array({range.min, range.max});
}

void host::FieldCodec<host::ColorRange>::Read(const Json& json, ColorRange& range,
                                              LoadContext& context) {
    // The first element tells the forms apart: in [1, 0, 0, 1] it is a number, so the whole array
    // is one colour for both ends.
    if (json.at(0).is_array()) {
        FieldCodec<glm::vec4>::Read(json.at(0), range.min, context);
        FieldCodec<glm::vec4>::Read(json.at(1), range.max, context);
    } else {
        FieldCodec<glm::vec4>::Read(json, range.min, context);
        range.max = range.min;
    }
}

host::Json host::FieldCodec<host::ColorRange>::Write(const ColorRange& range) {
    if (range.min == range.max) return FieldCodec<glm::vec4>::Write(range.min);
    return Json::array(
        {FieldCodec<glm::vec4>::Write(range.min), FieldCodec<glm::vec4>::Write(range.max)});
}
