#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "host/core/component.h"

namespace host {

// A perspective camera looking along its object's +Z. Screen points are pixels with the origin
// at the bottom left; a screen point's z is the distance in front of the camera.
class Camera : public Component {
    HOST_TYPE(Camera, Component)
  public:
    float fieldOfView = 60.f;  // vertical, in degrees
    float nearClip = 0.3f;
    float farClip = 1000.f;
    bool isMain = true;  // the scene's main camera, when it is the first such active one
    glm::vec4 backgroundColor{0.2f, 0.25f, 0.35f, 1.f};

    // The first active, enabled camera marked main; nullptr when there is none.
    static Camera* Main();

    glm::vec2 ScreenSize() const;
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // The ray from the camera through a screen point: origin and unit direction.
    void ScreenPointToRay(const glm::vec2& screen, glm::vec3& origin, glm::vec3& direction) const;
};

}  // namespace host
