#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "host/core/component.h"

namespace host {

// A camera's place and orientation in the world.
struct CameraPose {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
};
// `t` of the way from `from` to `to`.
CameraPose Blend(const CameraPose& from, const CameraPose& to, float t);

// A place the main camera can be: while its object is shown, the main camera takes the pose of
// the live view with the highest priority (of equal ones, the one shown last) and blends to a
// newly chosen one. Showing and hiding views is all it takes to switch between them.
class CameraView : public Component {
    HOST_TYPE(CameraView, Component)
  public:
    int priority = 10;
    // When set, the view turns to look at it (with the world's up); otherwise the view's own
    // rotation counts.
    Ref<Transform> lookAt;
    // Seconds to blend to this view; below 0 the camera's own blend time.
    float blendTime = -1.f;

    CameraPose Pose() const;
    // Which of two live views of equal priority came later.
    uint64_t Serial() const { return serial_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    uint64_t serial_ = 0;
};

}  // namespace host
