/*
 * Lists directional and ambient lights with the scene view from OnEnable until OnDisable, which is
 * where the main light and the ambient colour are chosen. The lights hold no record of that choice
 * themselves.
 */
#include "host/view/light.h"

#include "host/core/fields.h"
#include "host/core/transform.h"
#include "host/view/scene_view.h"

namespace host {

HOST_DEFINE_TYPE(DirectionalLight, "DirectionalLight", [](auto& t) {
    t.Field("color", &DirectionalLight::color);
    t.Field("intensity", &DirectionalLight::intensity);
    t.Field("isMain", &DirectionalLight::isMain);
})

HOST_DEFINE_TYPE(AmbientLight, "AmbientLight", [](auto& t) {
    t.Field("color", &AmbientLight::color);
    t.Field("intensity", &AmbientLight::intensity);
})

DirectionalLight* DirectionalLight::Main() {
    // When no listed light has isMain set, this falls back to the first one in the list.
    return GetSceneView().MainLight();
}

glm::vec3 DirectionalLight::Direction() const {
    return GetTransform().Forward();
}

void DirectionalLight::OnEnable() {
    Component::OnEnable();
    GetSceneView().Add(*this);
}

void DirectionalLight::OnDisable() {
    Component::OnDisable();
    GetSceneView().Remove(*this);
}

void AmbientLight::OnEnable() {
    Component::OnEnable();
    GetSceneView().Add(*this);
}

void AmbientLight::OnDisable() {
    Component::OnDisable();
    GetSceneView().Remove(*this);
}

}  // namespace host
