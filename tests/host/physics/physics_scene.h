#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "host/core/engine.h"
#include "host/core/scene_object.h"
#include "host/core/transform.h"
#include "host/physics/colliders.h"
#include "host/physics/rigid_body.h"

namespace physics_testing {

// Records the trigger callbacks its object gets, as "Self enter Other" / "Self leave Other",
// into a log shared by the test; `onEnter` runs after recording.
class TriggerLog : public host::Component {
    HOST_TYPE(TriggerLog, host::Component)
  public:
    std::vector<std::string>* log = nullptr;
    std::function<void(host::Collider&)> onEnter;

    void OnTriggerEnter(host::Collider& other) override;
    void OnTriggerLeave(host::Collider& other) override;
};

inline host::SceneObject& MakeObject(host::Engine& engine, const std::string& name,
                                     const glm::vec3& position, host::Transform* parent = nullptr) {
    host::SceneObject& object = engine.CreateObject(name, parent);
    object.GetTransform().SetPosition(position);
    return object;
}

// A sphere with a body, gravity off unless asked for.
inline host::RigidBody& MakeBall(host::Engine& engine, const std::string& name,
                                 const glm::vec3& position, float radius = 0.25f,
                                 bool gravity = false) {
    host::SceneObject& object = MakeObject(engine, name, position);
    object.Add<host::SphereCollider>().SetRadius(radius);
    host::RigidBody& body = object.Add<host::RigidBody>();
    body.SetUseGravity(gravity);
    return body;
}

// A static box trigger.
inline host::BoxCollider& MakeZone(host::Engine& engine, const std::string& name,
                                   const glm::vec3& position, const glm::vec3& size) {
    host::SceneObject& object = MakeObject(engine, name, position);
    auto& box = object.Add<host::BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    return box;
}

// A static floor whose top is at y = 0.
inline host::BoxCollider& MakeFloor(host::Engine& engine) {
    host::SceneObject& object = MakeObject(engine, "Floor", {0.f, -0.5f, 0.f});
    auto& box = object.Add<host::BoxCollider>();
    box.SetSize({40.f, 1.f, 40.f});
    return box;
}

constexpr float kStep = host::FrameTime::kFixedDeltaTime;

inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected,
                       float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Frames of exactly one physics step each.
inline void Steps(host::Engine& engine, int count) {
    for (int i = 0; i < count; ++i) engine.Frame(kStep);
}

}  // namespace physics_testing
