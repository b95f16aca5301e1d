/*
 * Forwards the global physics settings to the PhysicsWorld of whichever engine is current at the
 * call. The layer functions invert their flag, because the world is asked which layers collide,
 * not which are ignored.
 */
#include "host/physics/physics.h"

#include "host/core/engine.h"
#include "host/physics/detail/physics_world.h"

namespace host::Physics {

namespace {
physics_detail::PhysicsWorld& World() {
    return physics_detail::PhysicsWorld::Of(Engine::Current());
}
}  // namespace

glm::vec3 Gravity() {
    return World().Gravity();
}

void SetGravity(const glm::vec3& gravity) {
    World().SetGravity(gravity);
}

void IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    World().SetLayersCollide(layerA, layerB, !ignore);
}

bool GetIgnoreLayerCollision(int layerA, int layerB) {
    return !World().LayersCollide(layerA, layerB);
}

}  // namespace host::Physics
