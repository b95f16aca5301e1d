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
//
// Bodies move exactly as in Bullet's own world, bit for bit; only work whose result nothing
// reads is left out.
class DynamicsWorld : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;

  protected:
    // Bullet works out every body's next pose here only to see whether it moves fast enough for
    // a swept test; with no body asking for one, that pose is thrown away.
    void createPredictiveContacts(btScalar timeStep) override;
};

}  // namespace host::physics_detail
