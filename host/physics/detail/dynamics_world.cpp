#include "host/physics/detail/dynamics_world.h"

#include <cmath>

#include "host/physics/detail/layer_broadphase.h"

namespace host::physics_detail {

void DynamicsWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        if (!m_forceUpdateAllAabbs && !object->isActive()) continue;
        const btVector3& at = object->getWorldTransform().getOrigin();
        const bool finite = std::isfinite(at.x()) && std::isfinite(at.y()) && std::isfinite(at.z());
        if (finite && !LayerBroadphase::InTree(*object->getBroadphaseHandle())) continue;
        updateSingleAabb(object);
    }
}

void DynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (getDispatchInfo().m_useContinuous && body->getCcdSquareMotionThreshold() != 0.f) {
            btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
            return;
        }
        body->setHitFraction(1.f);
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
        for (int i = 0; i < bodyCount; ++i) MoveFree(*islandBodies[i]);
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
            torque += body->computeGyroscopicImpulseImplicit_Body(step);
    }
    // The solver adds its (here zero) corrections first: -0 becomes +0 as there.
    const btVector3 none(0.f, 0.f, 0.f);
    body->setLinearVelocity(body->getLinearVelocity() + none + force);
    body->setAngularVelocity(body->getAngularVelocity() + none + torque);
    if (info->m_splitImpulse) body->setWorldTransform(btTransform(body->getWorldTransform()));
}

void DynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    const int last = m_nonStaticRigidBodies.size() - 1;
    body->setUserIndex3(last >= 0 && m_nonStaticRigidBodies[last] == body ? last : -1);
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
    const int at = body->getUserIndex3();
    body->setUserIndex3(-1);
    if (at < 0 || at >= m_nonStaticRigidBodies.size() || m_nonStaticRigidBodies[at] != body) {
        btDiscreteDynamicsWorld::removeRigidBody(body);
        return;
    }
    m_nonStaticRigidBodies.removeAtIndex(at);
    if (at < m_nonStaticRigidBodies.size()) m_nonStaticRigidBodies[at]->setUserIndex3(at);
    btCollisionWorld::removeCollisionObject(body);
}

}  // namespace host::physics_detail
