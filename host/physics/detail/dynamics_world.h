#pragma once

#include <btBulletDynamicsCommon.h>

namespace host::physics_detail {

// Bullet's dynamics world, save that the objects out of the broadphase trees (they meet
// nothing) do not work their bounding boxes out at every step: nothing reads them. Bullet's
// check that a box is sane still runs for one whose pose is no longer finite.
//
// A moving body also keeps its place in Bullet's list of them (in its third user index), so that
// taking it out does not search the list. It leaves as Bullet's own removal does: the last one
// takes its place, so the order bodies are solved in stays the same.
class DynamicsWorld : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;
};

}  // namespace host::physics_detail
