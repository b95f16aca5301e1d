#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace render {

// The camera and lights of the frame under way, as every pass needs them.
struct FrameView {
    glm::ivec2 size{0};
    bool hasCamera = false;
    glm::mat4 view{1.f};
    glm::mat4 projection{1.f};
    glm::mat4 viewProjection{1.f};
    glm::vec3 cameraPosition{0.f};
    glm::vec3 cameraRight{1.f, 0.f, 0.f};
    glm::vec3 cameraUp{0.f, 1.f, 0.f};
    glm::vec3 cameraForward{0.f, 0.f, 1.f};
    float farClip = 1000.f;
    glm::vec3 background{0.f};

    bool hasLight = false;
    glm::vec3 lightDirection{0.f, -1.f, 0.f};  // the way the light travels
    glm::vec3 lightRadiance{0.f};
    glm::vec3 ambient{0.f};
};

}  // namespace render
