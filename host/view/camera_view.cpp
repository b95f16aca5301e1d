/*
 * Works out the pose that a view offers the main camera and keeps the view listed with the scene
 * view while it is enabled. Each enabling fetches a fresh serial, so a view hidden and shown again
 * beats others of equal priority.
 */
#include "host/view/camera_view.h"

#include <glm/common.hpp>

#include "host/core/fields.h"
#include "host/core/transform.h"
#include "host/view/scene_view.h"

namespace host {

// Live before the components that look for views in their own creation steps.
HOST_DEFINE_TYPE(CameraView, "CameraView", [](auto& t) {
    t.Order(-1000);
    t.Field("priority", &CameraView::priority);
    t.Field("lookAt", &CameraView::lookAt);
    t.Field("blendTime", &CameraView::blendTime);
})

CameraPose Blend(const CameraPose& from, const CameraPose& to, float t) {
    return {glm::mix(from.position, to.position, t), glm::slerp(from.rotation, to.rotation, t)};
}

CameraPose CameraView::Pose() const {
    const Transform& transform = GetTransform();
    const glm::vec3 position = transform.Position();
    // The rotation is worked out anew at each call, so a moving target is followed with no stored
    // state.
    if (const Transform* target = lookAt.Get())
        return {position, LookRotation(target->Position() - position)};
    return {position, transform.Rotation()};
}

void CameraView::OnEnable() {
    Component::OnEnable();
    serial_ = GetSceneView().Add(*this);
}

void CameraView::OnDisable() {
    Component::OnDisable();
    GetSceneView().Remove(*this);
}

}  // namespace host
