/*
 * Checks how a rigid body answers forces, explosions, gravity, drag, torque and leaving the world,
 * against values worked out from the formulas. The fixture gives each test its own engine, and the
 * tests read velocities and positions either at once or after a number of steps of kStep. Impulse
 * and VelocityChange pushes can be read back immediately, while a Force push shows only after the
 * next step.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "host/core/log.h"
#include "host/physics/physics.h"
#include "tests/host/physics/physics_scene.h"

using host::ForceMode;
using host::RigidBody;
using physics_testing::ExpectNear;
using physics_testing::kStep;
using physics_testing::MakeBall;
using physics_testing::Steps;

namespace {

struct RigidBodyTest : ::testing::Test {
    host::Engine engine;
};

}  // namespace

TEST_F(RigidBodyTest, ForceModesChangeTheVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        float mass;
        glm::vec3 push;
        glm::vec3 change;  // after one step
    };
    // Impulse and Force are divided by the mass; Force and Acceleration are scaled by the step.
    // With 50 steps to the second, a push of 10 on mass 2 adds 0.1 as a Force and 0.2 as an
    // Acceleration.
    const Case cases[] = {
        {ForceMode::Impulse, 1.f, {3, 0, 0}, {3, 0, 0}},
        {ForceMode::Impulse, 2.f, {3, 0, 0}, {1.5f, 0, 0}},
        {ForceMode::VelocityChange, 2.f, {0, 0, 4}, {0, 0, 4}},
        {ForceMode::Force, 2.f, {10, 0, 0}, {10.f / 2.f * kStep, 0, 0}},
        {ForceMode::Acceleration, 2.f, {10, 0, 0}, {10.f * kStep, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        RigidBody& body = MakeBall(engine, "Ball", {0, 0, 0});
        body.SetMass(c.mass);
        // A starting velocity across the push shows that the push is added to it and does not
        // replace it.
        body.SetVelocity({0, 1, 0});
        body.AddForce(c.push, c.mode);
        Steps(engine, 1);
        ExpectNear(body.Velocity(), glm::vec3(0, 1, 0) + c.change);
        // A force lasts one step only.
        Steps(engine, 1);
        ExpectNear(body.Velocity(), glm::vec3(0, 1, 0) + c.change);
        // The next case puts its ball at the same point, so this one has to be gone before then or
        // the two would overlap.
        engine.RemoveNow(body.Owner());
    }
}

TEST_F(RigidBodyTest, AnImpulseActsAtOnce) {
    RigidBody& body = MakeBall(engine, "Ball", {0, 0, 0});
    body.AddForce({2, 0, 0}, ForceMode::Impulse);
    ExpectNear(body.Velocity(), {2, 0, 0});
}

TEST_F(RigidBodyTest, ExplosionFallsOffLinearlyAndStopsAtTheRadius) {
    // Strength 300, radius 10, impulses on 1 kg bodies along +X from the centre.
    for (const float distance : {0.5f, 2.f, 5.f, 9.f, 10.5f}) {
        SCOPED_TRACE(distance);
        RigidBody& piece = MakeBall(engine, "Piece", {distance, 0, 0});
        piece.AddExplosionForce(300.f, {0, 0, 0}, 10.f, 0.f, ForceMode::Impulse);
        // At distance 2 this is 300 * 0.8 = 240. Past the radius the formula would turn negative,
        // -15 at 10.5, hence the separate zero.
        const float expected = distance > 10.f ? 0.f : 300.f * (1.f - distance / 10.f);
        ExpectNear(piece.Velocity(), {expected, 0, 0}, 1e-3f);
        engine.RemoveNow(piece.Owner());
    }
}

TEST_F(RigidBodyTest, TheUpwardsModifierLiftsThePush) {
    RigidBody& piece = MakeBall(engine, "Piece", {2, 0, 0});
    piece.AddExplosionForce(100.f, {0, 0, 0}, 10.f, 0.6f, ForceMode::VelocityChange);
    const glm::vec3 v = piece.Velocity();
    // From a centre 0.6 below the real one; the size still falls off with the real distance.
    EXPECT_GT(v.y, 0.f);
    EXPECT_NEAR(v.y / v.x, 0.6f / 2.f, 1e-5f);
    // The real distance of 2 gives 100 * 0.8 = 80; measured from the lowered centre, about 2.09
    // away, it would be about 79.1 and fail.
    EXPECT_NEAR(glm::length(v), 100.f * 0.8f, 1e-3f);
}

TEST_F(RigidBodyTest, AHeavierPieceMovesLessUnderTheContinuousExplosion) {
    RigidBody& light = MakeBall(engine, "Light", {2, 0, 0});
    // Both balls are 2 from the centre but on different axes, so only the mass sets their speeds
    // apart: 4.8 against 1.2 after the step.
    RigidBody& heavy = MakeBall(engine, "Heavy", {0, 0, 2});
    heavy.SetMass(4.f);
    light.AddExplosionForce(300.f, {0, 0, 0}, 10.f);
    heavy.AddExplosionForce(300.f, {0, 0, 0}, 10.f);
    // Nothing moves before the step that applies the force.
    ExpectNear(light.Velocity(), {0, 0, 0});
    Steps(engine, 1);
    ExpectNear(light.Velocity(), {300.f * 0.8f * kStep, 0, 0}, 1e-3f);
    ExpectNear(heavy.Velocity(), {0, 0, 300.f * 0.8f * kStep / 4.f}, 1e-3f);
}

TEST_F(RigidBodyTest, GravityDragAndTheTransformFollowTheBody) {
    RigidBody& falling = MakeBall(engine, "Falling", {0, 10, 0}, 0.25f, true);
    RigidBody& floating = MakeBall(engine, "Floating", {5, 10, 0});
    RigidBody& braked = MakeBall(engine, "Braked", {10, 10, 0});
    braked.SetDrag(5.f);
    braked.SetVelocity({4, 0, 0});
    Steps(engine, 50);  // one second
    // After n steps the speed is n * 9.81 * kStep, so the drop below sums 1 to 50, which is 1275
    // times 9.81 * kStep * kStep, or about 5.
    EXPECT_NEAR(falling.Velocity().y, -9.81f, 1e-3f);
    // Semi-implicit Euler: the velocity is added before it moves the body.
    EXPECT_NEAR(falling.GetTransform().Position().y, 10.f - 9.81f * kStep * kStep * 50 * 51 / 2,
                1e-3f);
    ExpectNear(floating.GetTransform().Position(), {5, 10, 0});
    // Each step divides the speed by 1 + 5 * 0.02 = 1.1, leaving about 0.034 of the 4 after fifty
    // steps.
    EXPECT_NEAR(braked.Velocity().x, 4.f * std::pow(1.f / (1.f + 5.f * kStep), 50.f), 1e-3f);

    falling.SetUseGravity(false);
    const glm::vec3 v = falling.Velocity();
    Steps(engine, 10);
    ExpectNear(falling.Velocity(), v);
}

TEST_F(RigidBodyTest, TorqueImpulseUsesTheInertiaOfTheColliders) {
    // A solid sphere: I = 2/5 m r^2.
    RigidBody& ball = MakeBall(engine, "Ball", {0, 0, 0}, 0.5f);
    ball.SetMass(2.f);
    ball.AddTorque({0, 1, 0}, ForceMode::Impulse);
    // I = 0.4 * 2 * 0.25 = 0.2, so a unit impulse gives a spin of 5.
    ExpectNear(ball.AngularVelocity(), {0, 1.f / (0.4f * 2.f * 0.25f), 0});
    // Clears the spin about Y, which would otherwise remain in the next result.
    ball.SetAngularVelocity({0, 0, 0});
    ball.AddTorque({0, 0, 3}, ForceMode::VelocityChange);
    ExpectNear(ball.AngularVelocity(), {0, 0, 3});
}

TEST_F(RigidBodyTest, ABodyOutOfTheWorldKeepsItsVelocitiesAndDropsForces) {
    host::SceneObject& object = engine.CreateObject("Asleep");
    // Made inactive before the body is added, so the body starts outside the world.
    object.SetActive(false);
    RigidBody& body = object.Add<RigidBody>();
    body.SetUseGravity(false);
    body.SetVelocity({1, 0, 0});
    host::LogCapture log;
    body.AddForce({5, 0, 0}, ForceMode::Impulse);
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 1u);
    EXPECT_FALSE(body.InWorld());

    object.SetActive(true);
    EXPECT_TRUE(body.InWorld());
    // The velocity set outside the world is kept, but the impulse is not: had it been stored, X
    // would read 6.
    ExpectNear(body.Velocity(), {1, 0, 0});
    Steps(engine, 50);
    ExpectNear(object.GetTransform().Position(), {1, 0, 0});

    // Leaving the world forgets the velocity: it comes back at rest.
    object.SetActive(false);
    object.SetActive(true);
    ExpectNear(body.Velocity(), {0, 0, 0});
}
