/*
 * Decodes PNG files into RGBA bytes and measures how far one such picture is from another,
 * painting where they differ.
 */
#include "tests/render/support/picture_compare.h"

#include <algorithm>
#include <cstdlib>

#include <stb/stb_image.h>

namespace render_testing {

Picture ReadPng(const std::string& path) {
    Picture picture;
    int channels = 0;
    // The 4 makes stb expand every file to RGBA, so the byte count below holds whatever channels
    // the file has.
    unsigned char* pixels = stbi_load(path.c_str(), &picture.size.x, &picture.size.y, &channels, 4);
    if (pixels == nullptr) return {};
    picture.rgba.assign(pixels, pixels + static_cast<size_t>(picture.size.x) * picture.size.y * 4);
    stbi_image_free(pixels);
    return picture;
}

// Both buffers are indexed by the size of the actual picture, so the caller must check that the
// sizes match first.
Comparison Compare(const Picture& actual, const Picture& expected, int tolerance) {
    Comparison result;
    result.difference.size = actual.size;
    result.difference.rgba.assign(actual.rgba.size(), 0);
    const size_t pixels = actual.rgba.size() / 4;
    for (size_t p = 0; p < pixels; ++p) {
        int worst = 0;
        // Alpha is left out: pixels that differ only there count as equal.
        for (size_t c = 0; c < 3; ++c) {
            worst = std::max(worst,
                             std::abs(int(actual.rgba[p * 4 + c]) - int(expected.rgba[p * 4 + c])));
        }
        result.largest = std::max(result.largest, worst);
        uint8_t* out = &result.difference.rgba[p * 4];
        out[3] = 255;
        // A difference equal to the tolerance still passes.
        if (worst > tolerance) {
            ++result.differing;
            out[0] = 255;
        } else {
            // A faint copy of the picture, to see where the red lies.
            out[1] = out[2] = static_cast<uint8_t>(actual.rgba[p * 4 + 1] / 4);
        }
    }
    return result;
}

}  // namespace render_testing
