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
// Beside each moving body it keeps what Bullet works out again and again from the same input:
// the rotation of its basis (read by the prediction, the gyroscopic term and the integration
// within a step, and by the engine after it, from a basis that changes once a step) and its
// damping factors (a power of the same damping and step each time).
//
// A step of one time step (no fixed steps asked for) walks the bodies twice instead of some
// dozen times: once before collision (a kinematic body's velocity, gravity, damping, the
// predicted pose and the bounding box) and once after the solver (the velocity of a body alone
// in its island, integration, sleeping, clearing forces), doing for each body what Bullet's
// passes do, in the same order. Bullet's own passes run instead for what changes that order:
// fixed steps, actions, tick callbacks.
//
// Bodies move exactly as in Bullet's own world, bit for bit; only work whose result nothing
// reads, or that was done before on the same input, is left out.
class DynamicsWorld : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    int stepSimulation(btScalar timeStep, int maxSubSteps, btScalar fixedTimeStep) override;
    void updateAabbs() override;
    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;
    // The body's rotation, as its basis's getRotation gives it.
    btQuaternion RotationOf(const btRigidBody& body);

  protected:
    // Bullet works out every body's next pose here only to see whether it moves fast enough for
    // a swept test; with no body asking for one, that pose is thrown away.
    void createPredictiveContacts(btScalar timeStep) override;
    // Damping and the transforms predicted and integrated as Bullet's own do them, from the
    // rotation and damping factors kept beside each body.
    void predictUnconstraintMotion(btScalar timeStep) override;
    void integrateTransforms(btScalar timeStep) override;
    // Islands with contacts go to the solver, in batches as Bullet makes them. A body in an
    // island of its own with nothing to solve takes the solver's arithmetic (gravity, other
    // forces, the gyroscopic term) here, without the solver's set-up and write-back for it.
    void solveConstraints(btContactSolverInfo& solverInfo) override;

  private:
    // What a body's last basis and damping gave; `known` false until its first rotation.
    struct Kept {
        btMatrix3x3 basis = btMatrix3x3::getIdentity();
        btQuaternion rotation = btQuaternion::getIdentity();
        bool known = false;
        btScalar dampedStep = -1.f;  // no step yet
        btScalar linearDamping = 0.f;
        btScalar angularDamping = 0.f;
        btScalar linearFactor = 1.f;
        btScalar angularFactor = 1.f;
    };

    // A box worked out before collision, for the broadphase after it; no proxy when the box is
    // not sane (Bullet's own update takes the object out of the simulation).
    struct Box {
        btCollisionObject* object;
        btBroadphaseProxy* proxy;
        btVector3 min;
        btVector3 max;
    };

    // The body's place in m_nonStaticRigidBodies and kept_, or -1.
    int SlotOf(const btRigidBody& body) const;
    // A body asks for a swept test: Bullet's own integration does it.
    bool AnySwept() const;
    // The step in two passes over the bodies; the first says whether a body asks for a swept
    // test.
    void StepInPasses(btScalar timeStep);
    bool PrepareBodies(btScalar timeStep);
    void FinishBodies(btScalar timeStep);
    // updateAabbs' choice, save that the objects out of the broadphase trees need no box; a
    // moving body's flags tell without its proxy.
    struct Flags;
    bool NeedsBox(const btCollisionObject& object, const Flags* flags) const;
    // Bullet's bounding box of an object, as its updateSingleAabb works it out.
    void AddBox(btCollisionObject& object);
    void MoveBoxes();
    static void UpdateActivation(btRigidBody& body, btScalar timeStep);
    const btQuaternion& RotationIn(Kept& kept, const btMatrix3x3& basis);
    void Damp(btRigidBody& body, Kept& kept, btScalar timeStep);
    void Predict(const btRigidBody& body, Kept& kept, btScalar timeStep, btTransform& predicted);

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
    btAlignedObjectArray<Box> boxes_;
    bool boxesReady_ = false;  // the next updateAabbs moves boxes_
    bool deferAlone_ = false;  // bodies alone in an island take their velocity after the solver
    // In the order of m_nonStaticRigidBodies.
    btAlignedObjectArray<Kept> kept_;
    // What the passes ask of every moving body, apart from kept_ (too large to touch for a
    // flag) and from the broadphase's proxy (far from the body on the heap); in the same order.
    struct Flags {
        bool inTree = true;  // its proxy is in the broadphase trees: its box is needed
        bool alone = false;  // alone in its island this step: its velocity is not solved yet
    };
    btAlignedObjectArray<Flags> flags_;
};

}  // namespace host::physics_detail
