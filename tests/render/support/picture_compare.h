#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace render_testing {

struct Picture {
    glm::ivec2 size{0};
    std::vector<uint8_t> rgba;  // rows from the top
};

// A PNG as RGBA; an empty picture when it cannot be read.
Picture ReadPng(const std::string& path);

struct Comparison {
    size_t differing = 0;  // pixels off by more than the tolerance in any channel
    int largest = 0;       // the largest channel difference seen
    Picture difference;    // black where equal, red where differing
};

// Compares two pictures of the same size pixel by pixel.
Comparison Compare(const Picture& actual, const Picture& expected, int tolerance);

}  // namespace render_testing
