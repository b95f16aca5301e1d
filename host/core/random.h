#pragma once

#include <cstdint>
#include <random>

#include <glm/vec3.hpp>

namespace host {

// A seedable random source. Its mappings are our own, not the standard distributions', so a
// seed gives the same numbers with every standard library.
class Random {
  public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }

    void Seed(uint64_t seed) { engine_.seed(seed); }

    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [min, max]. Inline, with Value: particles draw several numbers each.
    float Range(float min, float max) { return min + (max - min) * Value(); }
    // Uniform in [0, 1].
    float Value() { return static_cast<float>(static_cast<double>(engine_() >> 11) * 0x1.0p-53); }
    // Uniform inside the sphere of radius 1.
    glm::vec3 InsideUnitSphere();

  private:
    std::mt19937_64 engine_;
};

}  // namespace host
