#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "host/core/component.h"
#include "host/tween/ease.h"
#include "host/view/camera_view.h"

namespace host {

// A perspective camera looking along its object's +Z, with +X to the right of the screen and
// +Y up. Screen points are pixels with the origin at the bottom left; a screen point's z is the
// distance in front of the camera. The main camera follows the chosen camera view (see
// CameraView), when there is one, after the late per-frame steps; conversions between world
// and screen use its pose as it stands, shake included.
class Camera : public Component {
    HOST_TYPE(Camera, Component)
  public:
    float fieldOfView = 60.f;  // vertical, in degrees
    float nearClip = 0.3f;
    float farClip = 1000.f;
    bool isMain = true;  // the scene's main camera, when it is the first such live one
    glm::vec4 backgroundColor{0.2f, 0.25f, 0.35f, 1.f};
    // How it blends to a newly chosen view: seconds (0 cuts) and the ease.
    float blendTime = 1.f;
    Ease blendEase = Ease::InOutSine;

    // The first live camera marked main; nullptr when there is none.
    static Camera* Main();

    glm::vec2 ScreenSize() const;
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // The ray from the camera through a screen point: origin and unit direction.
    void ScreenPointToRay(const glm::vec2& screen, glm::vec3& origin, glm::vec3& direction) const;

    // The view it follows or blends to; nullptr while no view is live.
    CameraView* FollowedView() const { return followed_.Get(); }
    // 0 at the start of a blend, 1 once the followed view is reached.
    float BlendProgress() const;
    // Takes this frame's pose from `chosen` (the scene view calls it for the main camera):
    // the first view ever chosen is cut to, later ones are blended to from where the camera
    // was. Without a view the camera stays where it is.
    void FollowView(CameraView* chosen, float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

  private:
    // Projection times view, kept for as long as what it is made of stays the same: reticles
    // convert a point every frame each, and the product holds a full matrix inverse.
    struct ViewProjection {
        glm::vec3 position{0.f};
        glm::quat rotation{1.f, 0.f, 0.f, 0.f};
        glm::vec2 screen{0.f};
        float fieldOfView = 0.f, nearClip = 0.f, farClip = 0.f;
        glm::mat4 matrix{1.f};
        bool made = false;
    };
    const glm::mat4& ViewProjectionMatrix() const;

    mutable ViewProjection viewProjection_;
    Ref<CameraView> followed_;
    CameraPose from_;
    CameraPose written_;
    float elapsed_ = 0.f;
    float duration_ = 0.f;
    bool following_ = false;
    bool everFollowed_ = false;
};

}  // namespace host
