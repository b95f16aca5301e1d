#include "host/physics/detail/dynamics_world.h"

#include <cstdint>

#include "host/physics/detail/layer_broadphase.h"

namespace host::physics_detail {

namespace {
// How many bodies ahead a pass asks for the memory of the next ones, and for what their memory
// points to (their shapes and proxies). A body's fields are spread over its ~750 bytes, and the
// bodies over the heap: a pass that waits for each body in turn waits on memory for most of its
// time.
constexpr int kAhead = 12;
constexpr int kNear = 6;

constexpr size_t kBodyBytes = sizeof(btRigidBody);
constexpr size_t kProxyBytes = 128;  // the broadphase's proxy with its box and leaf
// The largest shape a body has, a compound, whose box is read from up to three lines.
constexpr size_t kShapeBytes = sizeof(btCompoundShape);

// Every cache line the `size` bytes at `memory` touch.
void Prefetch(const void* memory, size_t size) {
    if (!memory) return;
    const auto first = reinterpret_cast<uintptr_t>(memory) & ~uintptr_t{63};
    const auto end = reinterpret_cast<uintptr_t>(memory) + size;
    for (uintptr_t line = first; line < end; line += 64)
        __builtin_prefetch(reinterpret_cast<const void*>(line));
}
}  // namespace

int DynamicsWorld::stepSimulation(btScalar timeStep, int maxSubSteps, btScalar fixedTimeStep) {
    // Fixed steps run gravity once for several steps, and actions and callbacks may read any
    // body between Bullet's passes: those steps keep them.
    const bool inPasses = maxSubSteps == 0 && !btFuzzyZero(timeStep) && m_actions.size() == 0 &&
                          !m_internalTickCallback && !m_internalPreTickCallback &&
                          !m_applySpeculativeContactRestitution;
    if (!inPasses)
        return btDiscreteDynamicsWorld::stepSimulation(timeStep, maxSubSteps, fixedTimeStep);
    // Bullet's step of a variable length: one step of the whole time.
    startProfiling(timeStep);
    m_localTime = m_latencyMotionStateInterpolation ? 0 : timeStep;
    m_fixedTimeStep = 0;
    if (btIDebugDraw* debugDrawer = getDebugDrawer())
        gDisableDeactivation =
            (debugDrawer->getDebugMode() & btIDebugDraw::DBG_NoDeactivation) != 0;
    StepInPasses(timeStep);
    return 1;
}

void DynamicsWorld::StepInPasses(btScalar timeStep) {
    const bool swept = PrepareBodies(timeStep);
    btDispatcherInfo& dispatchInfo = getDispatchInfo();
    dispatchInfo.m_timeStep = timeStep;
    dispatchInfo.m_stepCount = 0;
    dispatchInfo.m_debugDraw = getDebugDrawer();
    // A swept test looks for what lies ahead of a body among the boxes of the last step: the
    // new boxes reach the broadphase after it.
    if (swept) {
        btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
    } else {
        releasePredictiveContacts();
    }
    boxesReady_ = true;
    performDiscreteCollisionDetection();
    boxesReady_ = false;
    calculateSimulationIslands();
    getSolverInfo().m_timeStep = timeStep;
    deferAlone_ = !swept;
    solveConstraints(getSolverInfo());
    deferAlone_ = false;
    if (swept) {
        btDiscreteDynamicsWorld::integrateTransforms(timeStep);
        btDiscreteDynamicsWorld::updateActivationState(timeStep);
        synchronizeMotionStates();
        clearForces();
        return;
    }
    FinishBodies(timeStep);
}

bool DynamicsWorld::PrepareBodies(btScalar timeStep) {
    kept_.resize(m_nonStaticRigidBodies.size());
    flags_.resize(m_nonStaticRigidBodies.size());
    boxes_.resize(0);
    const bool continuous = getDispatchInfo().m_useContinuous;
    bool swept = false;
    // In the order of the collision objects: the broadphase takes their boxes in Bullet's order,
    // and so starts pairs in it.
    const int count = m_collisionObjects.size();
    for (int i = 0; i < count; ++i) {
        if (i + kAhead < count) Prefetch(m_collisionObjects[i + kAhead], kBodyBytes);
        // The shape and proxy of one nearer, whose own memory was asked for before.
        if (i + kNear < count) {
            const btCollisionObject& next = *m_collisionObjects[i + kNear];
            Prefetch(next.getCollisionShape(), kShapeBytes);
            Prefetch(next.getBroadphaseHandle(), kProxyBytes);
        }
        btCollisionObject& object = *m_collisionObjects[i];
        const Flags* flags = nullptr;
        if (btRigidBody* body = btRigidBody::upcast(&object)) {
            // saveKinematicState, applyGravity, predictUnconstraintMotion and
            // createPredictiveContacts, for this body.
            if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
                body->saveKinematicState(timeStep);
            if (const int at = SlotOf(*body); at >= 0) {
                flags = &flags_[at];
                const bool dynamic = !body->isStaticOrKinematicObject();
                if (body->isActive()) body->applyGravity();
                if (dynamic) {
                    Damp(*body, kept_[at], timeStep);
                    if (body->isActive())
                        Predict(*body, kept_[at], timeStep, body->getInterpolationWorldTransform());
                }
                body->setHitFraction(1.f);
                swept = swept || (continuous && body->getCcdSquareMotionThreshold() != 0.f);
            }
        }
        if (NeedsBox(object, flags)) AddBox(object);
    }
    return swept;
}

void DynamicsWorld::AddBox(btCollisionObject& object) {
    Box& box = boxes_.expandNonInitializing();
    box.object = &object;
    const btCollisionShape& shape = *object.getCollisionShape();
    shape.getAabb(object.getWorldTransform(), box.min, box.max);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                              gContactBreakingThreshold);
    box.min -= threshold;
    box.max += threshold;
    if (getDispatchInfo().m_useContinuous &&
        object.getInternalType() == btCollisionObject::CO_RIGID_BODY &&
        !object.isStaticOrKinematicObject()) {
        btVector3 min;
        btVector3 max;
        shape.getAabb(object.getInterpolationWorldTransform(), min, max);
        min -= threshold;
        max += threshold;
        box.min.setMin(min);
        box.max.setMax(max);
    }
    const bool sane = object.isStaticObject() || (box.max - box.min).length2() < btScalar(1e12);
    box.proxy = sane ? object.getBroadphaseHandle() : nullptr;
}

void DynamicsWorld::MoveBoxes() {
    // Our own broadphase's proxies lead to their tree nodes.
    const bool layers = dynamic_cast<LayerBroadphase*>(m_broadphasePairCache) != nullptr;
    const int count = boxes_.size();
    for (int i = 0; i < count; ++i) {
        if (i + kAhead < count) Prefetch(boxes_[i + kAhead].proxy, kProxyBytes);
        if (layers && i + kNear < count && boxes_[i + kNear].proxy)
            LayerBroadphase::PrefetchNode(*boxes_[i + kNear].proxy);
        const Box& box = boxes_[i];
        if (box.proxy) {
            m_broadphasePairCache->setAabb(box.proxy, box.min, box.max, m_dispatcher1);
        } else {
            updateSingleAabb(box.object);
        }
    }
}

void DynamicsWorld::FinishBodies(btScalar timeStep) {
    bool motionStates = m_synchronizeAllMotionStates;
    btTransform predicted;
    const int count = m_nonStaticRigidBodies.size();
    for (int i = 0; i < count; ++i) {
        if (i + kAhead < count) Prefetch(m_nonStaticRigidBodies[i + kAhead], kBodyBytes);
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        Kept& kept = kept_[i];
        if (flags_[i].alone) {
            flags_[i].alone = false;
            islands_.MoveFree(body);
        }
        // integrateTransforms, updateActivationState and clearForces, for this body.
        body.setHitFraction(1.f);
        if (body.isActive() && !body.isStaticOrKinematicObject()) {
            Predict(body, kept, timeStep, predicted);
            body.proceedToTransform(predicted);
        }
        UpdateActivation(body, timeStep);
        motionStates = motionStates || (body.isActive() && body.getMotionState());
        body.clearForces();
    }
    // A motion state may read any body: they all hear of their new poses once all have them.
    if (motionStates) synchronizeMotionStates();
}

void DynamicsWorld::UpdateActivation(btRigidBody& body, btScalar timeStep) {
    body.updateDeactivation(timeStep);
    if (!body.wantsSleeping()) {
        if (body.getActivationState() != DISABLE_DEACTIVATION) body.setActivationState(ACTIVE_TAG);
        return;
    }
    if (body.isStaticOrKinematicObject()) {
        body.setActivationState(ISLAND_SLEEPING);
        return;
    }
    if (body.getActivationState() == ACTIVE_TAG) body.setActivationState(WANTS_DEACTIVATION);
    if (body.getActivationState() == ISLAND_SLEEPING) {
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.setLinearVelocity(btVector3(0, 0, 0));
    }
}

}  // namespace host::physics_detail
