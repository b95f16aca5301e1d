/*
 * Re-aims the object on each update, falling back at creation to the main camera.
 */
#include "game/look_at.h"

#include <glm/geometric.hpp>

#include "host/core/fields.h"
#include "host/view/camera.h"

HOST_DEFINE_TYPE(LookAt, "LookAt", [](auto& t) {
    t.Field("target", &LookAt::target);
    t.Field("rotation", &LookAt::rotation);
})

void LookAt::OnCreate() {
    Component::OnCreate();
    if (target) return;
    if (host::Camera* main = host::Camera::Main()) target = &main->GetTransform();
}

void LookAt::OnUpdate() {
    Component::OnUpdate();
    host::Transform* to = target.Get();
    if (!to) return;
    host::Transform& self = GetTransform();
    const glm::vec3 direction = to->Position() - self.Position();
    // Perpendicular to the target's right axis, so the object follows the target's roll: direction
    // (0,0,-1) with right (1,0,0) gives up (0,1,0).
    const glm::vec3 up = glm::cross(direction, -to->Right());
    self.SetRotation(host::LookRotation(direction, up) * host::EulerRotation(rotation));
}
