#pragma once

#include <glm/vec3.hpp>

#include "host/core/component.h"

namespace host {

// Light from far away, shining along its object's forward axis: turn the object to turn the
// light.
class DirectionalLight : public Component {
    HOST_TYPE(DirectionalLight, Component)
  public:
    glm::vec3 color{1.f, 0.96f, 0.9f};
    float intensity = 1.f;
    bool isMain = true;  // the scene's main light, when it is the first such live one

    // The scene view's main light; nullptr without lights.
    static DirectionalLight* Main();

    // The way the light travels (a unit vector).
    glm::vec3 Direction() const;
    glm::vec3 Radiance() const { return color * intensity; }

    void OnEnable() override;
    void OnDisable() override;
};

inline constexpr glm::vec3 kDefaultAmbientColor{0.2f, 0.22f, 0.26f};

// The scene's ambient colour, which lights every surface from all sides alike.
class AmbientLight : public Component {
    HOST_TYPE(AmbientLight, Component)
  public:
    glm::vec3 color = kDefaultAmbientColor;
    float intensity = 1.f;

    glm::vec3 Radiance() const { return color * intensity; }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace host
