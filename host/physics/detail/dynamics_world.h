#pragma once

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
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
    // Islands with contacts go to the solver, in batches as Bullet makes them. A body in an
    // island of its own with nothing to solve takes the solver's arithmetic (gravity, other
    // forces, the gyroscopic term) here, without the solver's set-up and write-back for it.
    void solveConstraints(btContactSolverInfo& solverInfo) override;

  private:
    struct IslandSolver : btSimulationIslandManager::IslandCallback {
        DynamicsWorld* world = nullptr;
        const btContactSolverInfo* info = nullptr;
        btAlignedObjectArray<btCollisionObject*> bodies;
        btAlignedObjectArray<btPersistentManifold*> manifolds;
        void processIsland(btCollisionObject** islandBodies, int bodyCount,
                           btPersistentManifold** islandManifolds, int manifoldCount,
                           int islandId) override;
        void SolveBatch();
        void MoveFree(btCollisionObject& object) const;
    };

    IslandSolver islands_;
};

}  // namespace host::physics_detail
