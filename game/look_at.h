#pragma once

#include <glm/vec3.hpp>

#include "host/core/component.h"
#include "host/core/transform.h"

// Turns its object towards a target every frame (the main camera when none is set), with an
// extra rotation applied in the object's own frame.
class LookAt : public host::Component {
    HOST_TYPE(LookAt, host::Component)
  public:
    host::Ref<host::Transform> target;
    glm::vec3 rotation{0.f};  // Euler angles in degrees

    void OnCreate() override;
    void OnUpdate() override;
};
