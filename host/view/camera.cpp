#include "host/view/camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "host/core/engine.h"
#include "host/core/fields.h"
#include "host/core/transform.h"
#include "host/platform/input.h"
#include "host/view/scene_view.h"

namespace host {

// Live before the components that look for the main camera in their own creation steps.
HOST_DEFINE_TYPE(Camera, "Camera", [](auto& t) {
    t.Order(-1000);
    t.Field("fieldOfView", &Camera::fieldOfView);
    t.Field("nearClip", &Camera::nearClip);
    t.Field("farClip", &Camera::farClip);
    t.Field("isMain", &Camera::isMain);
    t.Field("backgroundColor", &Camera::backgroundColor);
    t.Field("blendTime", &Camera::blendTime);
    t.Field("blendEase", &Camera::blendEase);
})

Camera* Camera::Main() {
    return GetSceneView().MainCamera();
}

glm::vec2 Camera::ScreenSize() const {
    return GetInput().ScreenSize();
}

glm::mat4 Camera::ViewMatrix() const {
    // Our cameras look along +Z with +X to the right; the projection looks along -Z, so
    // mirror Z (which also keeps +X on the right of the screen).
    const glm::mat4 mirror = glm::scale(glm::mat4(1.f), glm::vec3(1.f, 1.f, -1.f));
    const Transform& t = GetTransform();
    const glm::mat4 world =
        glm::translate(glm::mat4(1.f), t.Position()) * glm::mat4_cast(t.Rotation());
    return mirror * glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix() const {
    const glm::vec2 size = ScreenSize();
    const float aspect = size.y > 0.f ? size.x / size.y : 1.f;
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

const glm::mat4& Camera::ViewProjectionMatrix() const {
    const Transform& t = GetTransform();
    ViewProjection& cached = viewProjection_;
    const glm::vec3 position = t.Position();
    const glm::quat rotation = t.Rotation();
    const glm::vec2 screen = ScreenSize();
    if (!cached.made || cached.position != position || cached.rotation != rotation ||
        cached.screen != screen || cached.fieldOfView != fieldOfView ||
        cached.nearClip != nearClip || cached.farClip != farClip) {
        cached = {position,
                  rotation,
                  screen,
                  fieldOfView,
                  nearClip,
                  farClip,
                  ProjectionMatrix() * ViewMatrix(),
                  true};
    }
    return cached.matrix;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec4 clip = ViewProjectionMatrix() * glm::vec4(world, 1.f);
    // The screen size the matrix was checked against just now.
    const glm::vec2 size = viewProjection_.screen;
    const float w = clip.w != 0.f ? clip.w : 1e-6f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    return {(ndc.x * 0.5f + 0.5f) * size.x, (ndc.y * 0.5f + 0.5f) * size.y, clip.w};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    glm::vec3 origin;
    glm::vec3 direction;
    ScreenPointToRay(glm::vec2(screen), origin, direction);
    // z is the distance along the camera's forward axis, not along the ray.
    const float along = glm::dot(direction, GetTransform().Forward());
    return origin + direction * (along > 1e-6f ? screen.z / along : screen.z);
}

void Camera::ScreenPointToRay(const glm::vec2& screen, glm::vec3& origin,
                              glm::vec3& direction) const {
    const glm::vec2 size = ScreenSize();
    const glm::vec2 ndc = glm::vec2(screen.x / size.x, screen.y / size.y) * 2.f - 1.f;
    const glm::mat4 inverse = glm::inverse(ViewProjectionMatrix());
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.f, 1.f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.f, 1.f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    origin = GetTransform().Position();
    direction = glm::normalize(glm::vec3(farPoint - nearPoint));
}

float Camera::BlendProgress() const {
    return duration_ > 0.f ? std::min(elapsed_ / duration_, 1.f) : 1.f;
}

void Camera::FollowView(CameraView* chosen, float deltaTime) {
    Transform& transform = GetTransform();
    if (!chosen) {
        followed_ = nullptr;
        following_ = false;
        return;
    }
    if (followed_.Get() != chosen) {
        // From the pose it was given last frame (a blend may be under way), or, coming back
        // from no view, from wherever it was put meanwhile.
        from_ = following_ ? written_ : CameraPose{transform.Position(), transform.Rotation()};
        duration_ =
            !everFollowed_ ? 0.f : (chosen->blendTime >= 0.f ? chosen->blendTime : blendTime);
        elapsed_ = 0.f;
        followed_ = chosen;
        following_ = everFollowed_ = true;
    }
    // Like a tween, a blend chosen this frame takes its first step this frame.
    elapsed_ = std::min(elapsed_ + deltaTime, duration_);
    const float progress = BlendProgress();
    written_ = progress < 1.f ? Blend(from_, chosen->Pose(), Evaluate(blendEase, progress))
                              : chosen->Pose();
    transform.SetPosition(written_.position);
    transform.SetRotation(written_.rotation);
}

void Camera::OnEnable() {
    Component::OnEnable();
    GetSceneView().Add(*this);
}

void Camera::OnDisable() {
    Component::OnDisable();
    GetSceneView().Remove(*this);
}

}  // namespace host
