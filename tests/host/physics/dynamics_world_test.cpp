#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/physics/detail/dynamics_world.h"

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
