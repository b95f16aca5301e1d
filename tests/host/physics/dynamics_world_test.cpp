#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "host/physics/detail/dynamics_world.h"
#include "host/physics/detail/layer_broadphase.h"

namespace {

// Adds bodies (every fourth static), takes some out, adds more and takes more out, as the world
// does; returns the moving bodies in the order Bullet keeps (and solves) them.
template <class World>
std::vector<int> OrderAfterRemovals() {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    World world(&dispatcher, &broadphase, &solver, &configuration);
    btSphereShape shape(0.5f);
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    const auto add = [&] {
        const int id = static_cast<int>(bodies.size());
        btRigidBody::btRigidBodyConstructionInfo info(id % 4 == 3 ? 0.f : 1.f, nullptr, &shape);
        bodies.push_back(std::make_unique<btRigidBody>(info));
        bodies.back()->setUserIndex(id);
        world.addRigidBody(bodies.back().get(), 1, 1);
    };
    const auto remove = [&](std::initializer_list<int> ids) {
        for (int id : ids) world.removeRigidBody(bodies[static_cast<size_t>(id)].get());
    };
    for (int i = 0; i < 12; ++i) add();
    remove({5, 0, 11, 3, 6, 1});
    add();
    add();
    remove({12, 7, 13, 10});
    std::vector<int> order;
    for (int i = 0; i < world.getNonStaticRigidBodies().size(); ++i)
        order.push_back(world.getNonStaticRigidBodies()[i]->getUserIndex());
    for (int i = 0; i < world.getNumCollisionObjects(); ++i)
        order.push_back(-1 - world.getCollisionObjectArray()[i]->getUserIndex());
    remove({2, 4, 8, 9});
    return order;
}

}  // namespace

TEST(DynamicsWorld, TakingBodiesOutLeavesBulletsOwnOrder) {
    EXPECT_EQ(OrderAfterRemovals<host::physics_detail::DynamicsWorld>(),
              OrderAfterRemovals<btDiscreteDynamicsWorld>());
}

namespace {

// Spheres, capsules, boxes and a compound thrown spinning over a floor, some meeting each other
// and some only the floor, with damping, a body that never moves, one pushed, one turned and one
// damped anew mid-way, a kinematic paddle sweeping through them, a body pushed on by a force, a
// wall added and a body taken out and put back mid-way (so that the bodies' order differs from
// the objects'), one meeting nothing; every moving body's pose, velocities, rotation and
// broadphase box after each step, as raw bits.
template <class World>
std::vector<float> Motion() {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    host::physics_detail::LayerBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    World world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);

    btBoxShape floorShape(btVector3(14, 0.1f, 14));
    btCollisionObject floor;
    floor.setCollisionShape(&floorShape);
    floor.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    floor.setActivationState(ISLAND_SLEEPING);
    world.addCollisionObject(&floor, 1, ~0);

    btSphereShape sphere(0.3f);
    btCapsuleShape capsule(0.2f, 0.6f);
    btBoxShape box(btVector3(0.3f, 0.2f, 0.4f));
    btCompoundShape compound;
    compound.addChildShape(btTransform(btQuaternion(0, 0, 0, 1), btVector3(0.3f, 0, 0)), &sphere);
    compound.addChildShape(btTransform(btQuaternion(0.3f, 0, 0, 1), btVector3(-0.3f, 0, 0)), &box);
    btCollisionShape* shapes[] = {&sphere, &capsule, &box, &compound};

    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (int i = 0; i < 24; ++i) {
        btCollisionShape* shape = shapes[i % 4];
        const float mass = i == 23 ? 0.f : 1.f + 0.25f * static_cast<float>(i % 3);
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        const float f = static_cast<float>(i);
        info.m_startWorldTransform.setOrigin(btVector3(-6 + 0.5f * f, 1 + 0.3f * f, 0.2f * f));
        info.m_startWorldTransform.setRotation(btQuaternion(btVector3(1, f, 2), 0.1f * f));
        info.m_linearSleepingThreshold = 0.1f;
        info.m_angularSleepingThreshold = 0.1f;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        btRigidBody& body = *bodies.back();
        body.setLinearVelocity(btVector3(1 - 0.1f * f, 3 - 0.2f * f, 0.5f));
        body.setAngularVelocity(btVector3(0.3f * f, -4 + f * 0.4f, 2));
        body.setDamping(i % 2 ? 0.1f : 0.f, i % 3 ? 0.05f : 0.f);
        // A third meet each other as well as the floor; the last moving one meets nothing.
        const int mask = i == 22 ? 0 : i % 3 == 0 ? 5 : 1;
        world.addRigidBody(&body, i % 3 == 0 ? 4 : 2, mask);
    }
    btBoxShape paddleShape(btVector3(0.2f, 1.f, 3.f));
    btRigidBody paddle(btRigidBody::btRigidBodyConstructionInfo(0.f, nullptr, &paddleShape));
    paddle.setCollisionFlags(paddle.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    paddle.setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(&paddle, 1, ~0);

    btBoxShape wallShape(btVector3(0.2f, 3.f, 14.f));
    btRigidBody wall(
        btRigidBody::btRigidBodyConstructionInfo(0.f, nullptr, &wallShape, btVector3(0, 0, 0)));
    wall.getWorldTransform().setOrigin(btVector3(5.f, 3.f, 0.f));

    std::vector<float> bits;
    const auto keep = [&bits](const btVector3& v) {
        for (int k = 0; k < 3; ++k) bits.push_back(v[k]);
    };
    for (int step = 0; step < 240; ++step) {
        const float t = 0.02f * static_cast<float>(step);
        paddle.getWorldTransform().setOrigin(btVector3(-6.f + 4.f * t, 1.f, 0.f));
        paddle.getWorldTransform().setRotation(btQuaternion(btVector3(0, 1, 0), t));
        if (step == 40) world.addRigidBody(&wall, 1, ~0);
        if (step == 60) world.removeRigidBody(bodies[2].get());
        if (step == 70) world.addRigidBody(bodies[2].get(), 2, 1);
        if (step < 90) bodies[11]->applyCentralForce(btVector3(0, 12, -3));
        if (step == 100) bodies[5]->applyCentralImpulse(btVector3(0, 4, 1));
        // What the kept rotation and damping factors must notice: a turn put in by hand, and
        // damping changed in flight.
        if (step == 120) {
            bodies[9]->setCenterOfMassTransform(btTransform(
                btQuaternion(btVector3(0, 1, 1), 2.f), bodies[9]->getWorldTransform().getOrigin()));
        }
        if (step == 130) bodies[7]->setDamping(0.4f, 0.2f);
        world.stepSimulation(1.f / 50.f, 0, 1.f / 50.f);
        for (const auto& body : bodies) {
            keep(body->getWorldTransform().getOrigin());
            for (int r = 0; r < 3; ++r) keep(body->getWorldTransform().getBasis()[r]);
            keep(body->getLinearVelocity());
            keep(body->getAngularVelocity());
            // Read as the engine reads it after a step: our world's kept rotation.
            btQuaternion rotation = body->getWorldTransform().getRotation();
            if constexpr (std::is_same_v<World, host::physics_detail::DynamicsWorld>)
                rotation = world.RotationOf(*body);
            for (int k = 0; k < 4; ++k) bits.push_back(rotation[k]);
            // Out of the trees, a proxy's box is not kept.
            const btBroadphaseProxy* proxy = body->getBroadphaseHandle();
            if (proxy && host::physics_detail::LayerBroadphase::InTree(*proxy)) {
                keep(proxy->m_aabbMin);
                keep(proxy->m_aabbMax);
            }
        }
        keep(paddle.getLinearVelocity());
        keep(paddle.getAngularVelocity());
        bits.push_back(static_cast<float>(world.getPairCache()->getNumOverlappingPairs()));
    }
    world.removeRigidBody(&paddle);
    world.removeRigidBody(&wall);
    world.removeCollisionObject(&floor);
    for (const auto& body : bodies) world.removeRigidBody(body.get());
    return bits;
}

}  // namespace

TEST(DynamicsWorld, MovesBodiesAsBulletsOwnWorldBitForBit) {
    const std::vector<float> ours = Motion<host::physics_detail::DynamicsWorld>();
    const std::vector<float> bullets = Motion<btDiscreteDynamicsWorld>();
    ASSERT_EQ(ours.size(), bullets.size());
    size_t first = 0;
    while (first < ours.size() && std::memcmp(&ours[first], &bullets[first], sizeof(float)) == 0)
        ++first;
    EXPECT_EQ(first, ours.size()) << "first differs at float " << first;
}
