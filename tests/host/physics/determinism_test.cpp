/*
 * Plays one busy scene from a seed and compares the final body poses of separate runs bit for bit.
 * PlayScene builds a fresh engine for each run and draws positions, sizes, masses and starting
 * velocities from its generator, so the seed is the only input that can differ. Kicker draws from
 * the current engine's generator during trigger callbacks, so a change in callback order would
 * hand bodies other kicks and show up in the poses.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "host/core/fields.h"
#include "tests/host/physics/physics_scene.h"

using host::RigidBody;
using host::SceneObject;
using physics_testing::MakeFloor;
using physics_testing::MakeObject;
using physics_testing::MakeZone;

namespace {

// Kicks every body that enters its trigger upwards, at random.
class Kicker : public host::Component {
    HOST_TYPE(Kicker, host::Component)
  public:
    int kicks = 0;
    void OnTriggerEnter(host::Collider& other) override {
        if (RigidBody* body = other.AttachedRigidBody()) {
            body->AddForce(glm::vec3(0, 6, 0) + host::Engine::Current().Rand().InsideUnitSphere(),
                           host::ForceMode::Impulse);
            ++kicks;
        }
    }
};
HOST_DEFINE_TYPE(Kicker, "Kicker", host::NoFields)

struct Outcome {
    std::vector<float> poses;
    int kicks = 0;
};

// 50 bodies of every shape dropped on a floor through a kicking zone, one of them a child of an
// object that keeps moving; the poses after 600 frames.
Outcome PlayScene(uint64_t seed) {
    host::Engine engine({.seed = seed});
    host::Random& random = engine.Rand();
    MakeFloor(engine);
    auto& kicker = MakeZone(engine, "Zone", {0, 1, 0}, {6, 2, 6}).Owner().Add<Kicker>();
    SceneObject& carrier = MakeObject(engine, "Carrier", {0, 3, 0});
    std::vector<RigidBody*> bodies;
    for (int i = 0; i < 50; ++i) {
        const glm::vec3 at(random.Range(-4.f, 4.f), random.Range(2.f, 10.f),
                           random.Range(-4.f, 4.f));
        SceneObject& object =
            MakeObject(engine, "Body", at, i == 0 ? &carrier.GetTransform() : nullptr);
        // Over 50 bodies this gives 17 spheres, 17 boxes and 16 capsules.
        switch (i % 3) {
            case 0:
                object.Add<host::SphereCollider>().SetRadius(random.Range(0.2f, 0.5f));
                break;
            case 1:
                object.Add<host::BoxCollider>().SetSize(glm::vec3(random.Range(0.3f, 0.8f)));
                break;
            default:
                object.Add<host::CapsuleCollider>().SetDirection(random.Range(0, 3));
                break;
        }
        RigidBody& body = object.Add<RigidBody>();
        body.SetMass(random.Range(0.5f, 3.f));
        body.SetVelocity(random.InsideUnitSphere() * 3.f);
        body.AddTorque(random.InsideUnitSphere(), host::ForceMode::Impulse);
        bodies.push_back(&body);
    }
    for (int frame = 0; frame < 600; ++frame) {
        // The path depends on the frame number alone, so it is the same in each run; x sways
        // between -1 and 1.
        carrier.GetTransform().SetLocalPosition({std::sin(frame * 0.1f), 3, 0});
        engine.Frame(1.f / 60.f);
    }
    Outcome outcome;
    outcome.kicks = kicker.kicks;
    for (RigidBody* body : bodies) {
        const host::Transform& t = body->GetTransform();
        const glm::vec3 p = t.Position();
        const glm::quat q = t.Rotation();
        // Seven floats per body in creation order, so body i starts at index 7 * i.
        outcome.poses.insert(outcome.poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return outcome;
}

}  // namespace

TEST(PhysicsDeterminism, TheSameSeedGivesBitIdenticalPosesAfter600Frames) {
    const Outcome first = PlayScene(7);
    const Outcome second = PlayScene(7);
    ASSERT_EQ(first.poses.size(), 50u * 7u);
    // Without kicks the callbacks would draw nothing at random, and the runs would agree without
    // testing that path.
    EXPECT_GT(first.kicks, 10);
    EXPECT_EQ(first.kicks, second.kicks);
    // Comparing bytes is stricter than comparing floats with ==, which would take 0.0 and -0.0 as
    // equal.
    EXPECT_EQ(
        std::memcmp(first.poses.data(), second.poses.data(), first.poses.size() * sizeof(float)),
        0);
    // The comparison can tell runs apart.
    EXPECT_NE(PlayScene(8).poses, first.poses);
}
