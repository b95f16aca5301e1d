#pragma once

#include <glm/vec2.hpp>

// A scroll view's normalised position (0 to 1 on each axis) as it reported it.
struct ScrollEventArgs {
    ScrollEventArgs() = default;
    explicit ScrollEventArgs(glm::vec2 position) : value(position) {}
    glm::vec2 value{0.f};
};
