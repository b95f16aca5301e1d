#include "host/physics/detail/dynamics_world.h"

#include <cmath>
#include <cstring>

#include <LinearMath/btTransformUtil.h>

#include "host/physics/detail/layer_broadphase.h"

namespace host::physics_detail {

void DynamicsWorld::updateAabbs() {
    if (boxesReady_) {
        boxesReady_ = false;
        MoveBoxes();
        return;
    }
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        if (NeedsBox(*object, nullptr)) updateSingleAabb(object);
    }
}

bool DynamicsWorld::NeedsBox(const btCollisionObject& object, const Flags* flags) const {
    if (!m_forceUpdateAllAabbs && !object.isActive()) return false;
    const btVector3& at = object.getWorldTransform().getOrigin();
    const bool finite = std::isfinite(at.x()) && std::isfinite(at.y()) && std::isfinite(at.z());
    if (!finite) return true;
    return flags ? flags->inTree : LayerBroadphase::InTree(*object.getBroadphaseHandle());
}

bool DynamicsWorld::AnySwept() const {
    if (!getDispatchInfo().m_useContinuous) return false;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        if (m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() != 0.f) return true;
    }
    return false;
}

void DynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    releasePredictiveContacts();
    if (AnySwept()) {
        btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
        return;
    }
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        m_nonStaticRigidBodies[i]->setHitFraction(1.f);
}

const btQuaternion& DynamicsWorld::RotationIn(Kept& kept, const btMatrix3x3& basis) {
    // Bit for bit: a basis equal in value but not in bits could give another rotation.
    if (!kept.known || std::memcmp(&kept.basis, &basis, sizeof(basis)) != 0) {
        kept.known = true;
        kept.basis = basis;
        basis.getRotation(kept.rotation);
    }
    return kept.rotation;
}

int DynamicsWorld::SlotOf(const btRigidBody& body) const {
    const int at = body.getUserIndex3();
    const bool kept = at >= 0 && at < m_nonStaticRigidBodies.size() && at < kept_.size() &&
                      m_nonStaticRigidBodies[at] == &body;
    return kept ? at : -1;
}

btQuaternion DynamicsWorld::RotationOf(const btRigidBody& body) {
    const int at = SlotOf(body);
    if (at < 0) return body.getWorldTransform().getRotation();
    return RotationIn(kept_[at], body.getWorldTransform().getBasis());
}

void DynamicsWorld::Damp(btRigidBody& body, Kept& kept, btScalar timeStep) {
    // Bullet's applyDamping (our bodies never ask for its additional damping).
    if (kept.dampedStep != timeStep || kept.linearDamping != body.getLinearDamping() ||
        kept.angularDamping != body.getAngularDamping()) {
        kept.dampedStep = timeStep;
        kept.linearDamping = body.getLinearDamping();
        kept.angularDamping = body.getAngularDamping();
        kept.linearFactor = btPow(btScalar(1) - kept.linearDamping, timeStep);
        kept.angularFactor = btPow(btScalar(1) - kept.angularDamping, timeStep);
    }
    body.setLinearVelocity(body.getLinearVelocity() * kept.linearFactor);
    body.setAngularVelocity(body.getAngularVelocity() * kept.angularFactor);
}

void DynamicsWorld::Predict(const btRigidBody& body, Kept& kept, btScalar timeStep,
                            btTransform& predicted) {
    // btTransformUtil::integrateTransform's exponential map, operation for operation, with the
    // rotation it starts from kept.
    const btTransform& from = body.getWorldTransform();
    const btVector3& angular = body.getAngularVelocity();
    predicted.setOrigin(from.getOrigin() + body.getLinearVelocity() * timeStep);
    const btScalar angle2 = angular.length2();
    btScalar angle = 0;
    if (angle2 > SIMD_EPSILON) angle = btSqrt(angle2);
    if (angle * timeStep > ANGULAR_MOTION_THRESHOLD) angle = ANGULAR_MOTION_THRESHOLD / timeStep;
    btVector3 axis;
    if (angle < btScalar(0.001)) {
        axis =
            angular * (btScalar(0.5) * timeStep - (timeStep * timeStep * timeStep) *
                                                      (btScalar(0.020833333333)) * angle * angle);
    } else {
        axis = angular * (btSin(btScalar(0.5) * angle * timeStep) / angle);
    }
    const btQuaternion turn(axis.x(), axis.y(), axis.z(), btCos(angle * timeStep * btScalar(0.5)));
    btQuaternion rotation = turn * RotationIn(kept, from.getBasis());
    rotation.safeNormalize();
    if (rotation.length2() > SIMD_EPSILON) {
        predicted.setRotation(rotation);
    } else {
        predicted.setBasis(from.getBasis());
    }
}

void DynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    // The values kept are checked against the body's before use: a new entry will do.
    kept_.resize(m_nonStaticRigidBodies.size());
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        if (body.isStaticOrKinematicObject()) continue;
        Damp(body, kept_[i], timeStep);
        // Only boxes of awake bodies are worked out, from the pose predicted here; a sleeping
        // one is predicted again before anything reads its prediction.
        if (body.isActive())
            Predict(body, kept_[i], timeStep, body.getInterpolationWorldTransform());
    }
}

void DynamicsWorld::integrateTransforms(btScalar timeStep) {
    if (AnySwept() || m_applySpeculativeContactRestitution) {
        btDiscreteDynamicsWorld::integrateTransforms(timeStep);
        return;
    }
    kept_.resize(m_nonStaticRigidBodies.size());
    btTransform predicted;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        body.setHitFraction(1.f);
        if (!body.isActive() || body.isStaticOrKinematicObject()) continue;
        Predict(body, kept_[i], timeStep, predicted);
        body.proceedToTransform(predicted);
    }
}

void DynamicsWorld::solveConstraints(btContactSolverInfo& solverInfo) {
    if (getNumConstraints() > 0) {
        btDiscreteDynamicsWorld::solveConstraints(solverInfo);
        return;
    }
    islands_.world = this;
    islands_.info = &solverInfo;
    m_constraintSolver->prepareSolve(getNumCollisionObjects(), m_dispatcher1->getNumManifolds());
    m_islandManager->buildAndProcessIslands(m_dispatcher1, this, &islands_);
    islands_.SolveBatch();
    m_constraintSolver->allSolved(solverInfo, m_debugDrawer);
}

void DynamicsWorld::IslandSolver::processIsland(btCollisionObject** islandBodies, int bodyCount,
                                                btPersistentManifold** islandManifolds,
                                                int manifoldCount, int islandId) {
    if (islandId >= 0 && manifoldCount == 0) {
        for (int i = 0; i < bodyCount; ++i) {
            btCollisionObject& object = *islandBodies[i];
            const btRigidBody* body = btRigidBody::upcast(&object);
            const int at = world->deferAlone_ && body ? world->SlotOf(*body) : -1;
            if (at < 0 || at >= world->flags_.size()) {
                MoveFree(object);
                continue;
            }
            // Nothing else in this step reads its velocity before its integration: it takes
            // the solver's arithmetic then, while the pass over the bodies has it at hand.
            object.setCompanionId(-1);
            world->flags_[at].alone = true;
        }
        return;
    }
    for (int i = 0; i < bodyCount; ++i) bodies.push_back(islandBodies[i]);
    for (int i = 0; i < manifoldCount; ++i) manifolds.push_back(islandManifolds[i]);
    // Bullet's batching: islands gather until they hold enough contacts.
    if (islandId < 0 || info->m_minimumSolverBatchSize <= 1 ||
        manifolds.size() > info->m_minimumSolverBatchSize)
        SolveBatch();
}

void DynamicsWorld::IslandSolver::SolveBatch() {
    if (bodies.size() == 0 && manifolds.size() == 0) return;
    world->m_constraintSolver->solveGroup(bodies.size() ? &bodies[0] : nullptr, bodies.size(),
                                          manifolds.size() ? &manifolds[0] : nullptr,
                                          manifolds.size(), nullptr, 0, *info, world->m_debugDrawer,
                                          world->m_dispatcher1);
    bodies.resize(0);
    manifolds.resize(0);
}

namespace {
// Bullet's quatRotate, inlined: its quaternion's last part is not needed.
[[gnu::always_inline]] inline btVector3 Rotate(const btQuaternion& rotation, const btVector3& v) {
    btQuaternion turned = rotation * v;
    turned *= rotation.inverse();
    return {turned.getX(), turned.getY(), turned.getZ()};
}

// btRigidBody::computeGyroscopicImpulseImplicit_Body, operation for operation (the angular
// momentum it works out twice is worked out once), with the body's rotation given: one Newton
// step of the gyroscopic term in the body's frame.
btVector3 GyroscopicImpulse(const btRigidBody& body, const btQuaternion& rotation, btScalar step) {
    const btVector3 inertia = body.getLocalInertia();
    const btVector3 before = body.getAngularVelocity();
    btVector3 local = Rotate(rotation.inverse(), before);
    btMatrix3x3 diagonal;
    diagonal.setValue(inertia.x(), 0, 0, 0, inertia.y(), 0, 0, 0, inertia.z());
    const btVector3 momentum = diagonal * local;
    const btVector3 residual = step * local.cross(momentum);
    btMatrix3x3 skew0;
    local.getSkewSymmetricMatrix(&skew0[0], &skew0[1], &skew0[2]);
    btMatrix3x3 skew1;
    momentum.getSkewSymmetricMatrix(&skew1[0], &skew1[1], &skew1[2]);
    const btMatrix3x3 jacobian = diagonal + (skew0 * diagonal - skew1) * step;
    local = local - jacobian.solve33(residual);
    return Rotate(rotation, local) - before;
}
}  // namespace

void DynamicsWorld::IslandSolver::MoveFree(btCollisionObject& object) const {
    object.setCompanionId(-1);
    btRigidBody* body = btRigidBody::upcast(&object);
    // The solver writes nothing back to what does not move.
    if (!body || (body->getInvMass() == 0.f && !body->isKinematicObject())) return;
    const btScalar step = info->m_timeStep;
    // The same operations, in the same order, as the solver's for a body with no contact.
    const btVector3 force = body->getTotalForce() * body->getInvMass() * step;
    btVector3 torque = body->getTotalTorque() * body->getInvInertiaTensorWorld() * step;
    if (body->getInvMass() != 0.f) {
        const int flags = body->getFlags();
        if (flags & BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT) {
            torque -= body->computeGyroscopicForceExplicit(info->m_maxGyroscopicForce) *
                      body->getInvInertiaTensorWorld() * step;
        }
        if (flags & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD)
            torque += body->computeGyroscopicImpulseImplicit_World(step);
        if (flags & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY)
            torque += GyroscopicImpulse(*body, world->RotationOf(*body), step);
    }
    // The solver adds its (here zero) corrections first: -0 becomes +0 as there.
    const btVector3 none(0.f, 0.f, 0.f);
    body->setLinearVelocity(body->getLinearVelocity() + none + force);
    body->setAngularVelocity(body->getAngularVelocity() + none + torque);
    if (info->m_splitImpulse) body->setWorldTransform(btTransform(body->getWorldTransform()));
}

void DynamicsWorld::addRigidBody(btRigidBody* body) {
    // Bullet's filter for a body added without one, through the other so that a moving body
    // gets its place kept.
    const bool dynamic = !(body->isStaticObject() || body->isKinematicObject());
    const int group =
        dynamic ? int(btBroadphaseProxy::DefaultFilter) : int(btBroadphaseProxy::StaticFilter);
    const int mask = dynamic ? int(btBroadphaseProxy::AllFilter)
                             : int(btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    addRigidBody(body, group, mask);
}

void DynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    const int last = m_nonStaticRigidBodies.size() - 1;
    const bool moving = last >= 0 && m_nonStaticRigidBodies[last] == body;
    body->setUserIndex3(moving ? last : -1);
    if (!moving) return;
    kept_.push_back(Kept());
    // A proxy keeps the group and mask it was made with.
    Flags flags;
    flags.inTree = LayerBroadphase::InTree(*body->getBroadphaseHandle());
    flags_.push_back(flags);
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
    const int at = body->getUserIndex3();
    body->setUserIndex3(-1);
    if (at < 0 || at >= m_nonStaticRigidBodies.size() || m_nonStaticRigidBodies[at] != body) {
        // Bullet's own removal moves the last one into its place, if it finds it.
        const int found = m_nonStaticRigidBodies.findLinearSearch(body);
        btDiscreteDynamicsWorld::removeRigidBody(body);
        if (found < kept_.size()) kept_.removeAtIndex(found);
        if (found < flags_.size()) flags_.removeAtIndex(found);
        return;
    }
    m_nonStaticRigidBodies.removeAtIndex(at);
    kept_.removeAtIndex(at);
    if (at < flags_.size()) flags_.removeAtIndex(at);
    if (at < m_nonStaticRigidBodies.size()) m_nonStaticRigidBodies[at]->setUserIndex3(at);
    btCollisionWorld::removeCollisionObject(body);
}

}  // namespace host::physics_detail
