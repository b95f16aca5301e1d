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
