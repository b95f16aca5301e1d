// Cost of a physics step: 500 dynamic bodies (spheres and boxes) raining through 20 trigger
// volumes, recycled to the top when they fall out, so that the scene never settles. Frames of
// one physics step each, with the heap allocations of a steady-state frame (the goal is none).
// The peer is the same scene in Bullet alone, with the same trigger check, so that the figure
// shows what the engine's layer (transform sync, trigger tracking, callbacks) adds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include "bench/alloc_counter.h"
#include "host/core/engine.h"
#include "host/core/layers.h"
#include "host/core/scene_object.h"
#include "host/core/transform.h"
#include "host/physics/colliders.h"
#include "host/physics/detail/collision/collision_algorithms.h"
#include "host/physics/detail/dynamics_world.h"
#include "host/physics/detail/layer_broadphase.h"
#include "host/physics/physics.h"
#include "host/physics/rigid_body.h"

namespace {

constexpr int kBodies = 500;
constexpr int kTriggers = 20;
constexpr float kStep = host::FrameTime::kFixedDeltaTime;
constexpr float kBottom = -5.f;
constexpr float kTop = 25.f;

struct BodySetup {
    glm::vec3 position;
    glm::vec3 velocity;
    bool sphere;
    float size;
};

std::vector<BodySetup> Bodies() {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> across(-10.f, 10.f);
    std::uniform_real_distribution<float> height(0.f, kTop);
    std::uniform_real_distribution<float> speed(-2.f, 2.f);
    std::uniform_real_distribution<float> size(0.3f, 0.6f);
    std::vector<BodySetup> setups;
    for (int i = 0; i < kBodies; ++i) {
        setups.push_back({{across(random), height(random), across(random)},
                          {speed(random), speed(random), speed(random)},
                          i % 2 == 0,
                          size(random)});
    }
    return setups;
}

// 20 boxes of 3 x 3 x 3 on a 5 x 4 grid, half way down.
glm::vec3 TriggerPosition(int i) {
    return {-8.f + 4.f * static_cast<float>(i % 5), 10.f, -6.f + 4.f * static_cast<float>(i / 5)};
}

// A body that fell out starts again above where it left, at its first speed.
glm::vec3 Recycled(const glm::vec3& at) {
    return {at.x, kTop, at.z};
}

template <class StepFn>
void Measure(benchmark::State& state, StepFn step) {
    for (int i = 0; i < 1000; ++i) step();  // reach the steady state
    bench::AllocationScope allocations;
    for (auto _ : state) step();
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations.Count()) /
                                                        static_cast<double>(state.iterations()));
    state.counters["bodies"] = kBodies;
    state.counters["triggers"] = kTriggers;
}

// A body and where it starts from, at what speed.
struct Launch {
    host::RigidBody* body;
    glm::vec3 position, velocity;
};

// Those below the floor start again.
void RelaunchFallen(const std::vector<Launch>& launches) {
    for (const Launch& launch : launches) {
        host::Transform& t = launch.body->GetTransform();
        // A root's local position is its world one, read without working its world pose out.
        if ((t.Parent() ? t.Position() : t.LocalPosition()).y >= kBottom) continue;
        t.SetPosition(launch.position);
        launch.body->SetVelocity(launch.velocity);
    }
}

class EnterCounter : public host::Component {
    HOST_TYPE(EnterCounter, host::Component)
  public:
    int enters = 0;
    void OnTriggerEnter(host::Collider&) override { ++enters; }
};
HOST_DEFINE_TYPE(EnterCounter, "EnterCounter", host::NoFields)

void PhysicsStep(benchmark::State& state) {
    host::Engine engine({.seed = 3});
    std::vector<host::RigidBody*> bodies;
    for (const BodySetup& setup : Bodies()) {
        host::SceneObject& object = engine.CreateObject("Body");
        object.GetTransform().SetPosition(setup.position);
        if (setup.sphere) {
            object.Add<host::SphereCollider>().SetRadius(setup.size * 0.5f);
        } else {
            object.Add<host::BoxCollider>().SetSize(glm::vec3(setup.size));
        }
        auto& body = object.Add<host::RigidBody>();
        body.SetVelocity(setup.velocity);
        bodies.push_back(&body);
    }
    std::vector<EnterCounter*> counters;
    for (int i = 0; i < kTriggers; ++i) {
        host::SceneObject& object = engine.CreateObject("Trigger");
        object.GetTransform().SetPosition(TriggerPosition(i));
        auto& box = object.Add<host::BoxCollider>();
        box.SetSize(glm::vec3(3.f));
        box.SetIsTrigger(true);
        counters.push_back(&object.Add<EnterCounter>());
    }
    const std::vector<BodySetup> setups = Bodies();
    Measure(state, [&] {
        for (size_t i = 0; i < bodies.size(); ++i) {
            host::Transform& t = bodies[i]->GetTransform();
            if (t.LocalPosition().y >= kBottom) continue;
            t.SetPosition(Recycled(t.LocalPosition()));
            bodies[i]->SetVelocity(setups[i].velocity);
        }
        engine.Frame(kStep);
    });
    int enters = 0;
    for (EnterCounter* counter : counters) enters += counter->enters;
    state.counters["enters"] = enters;
}
BENCHMARK(PhysicsStep)->Unit(benchmark::kMicrosecond);

// The game's crowd: 500 thrown bodies (a sphere on a child, as a thrown fruit holds it) on a
// layer that meets only the zone's, flying through one trigger zone, and 1,000 pieces on a
// layer that meets nothing here; each falls back to its start once it is below the floor.
void GameLayersStep(benchmark::State& state) {
    constexpr int kThrown = 500;
    constexpr int kPieces = 1000;
    constexpr int kThrownLayer = 6;
    constexpr int kPieceLayer = 8;
    host::Engine engine({.seed = 3});
    host::Physics::IgnoreLayerCollision(kThrownLayer, kThrownLayer);
    for (int layer : {host::Layers::Default, kThrownLayer, kPieceLayer})
        host::Physics::IgnoreLayerCollision(kPieceLayer, layer);
    host::SceneObject& zone = engine.CreateObject("Zone");
    auto& box = zone.Add<host::BoxCollider>();
    box.SetSize({3.2f, 3.f, 3.6f});
    box.SetIsTrigger(true);
    zone.Add<EnterCounter>();

    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(-1.f, 1.f);
    std::vector<Launch> starts;
    for (int i = 0; i < kThrown + kPieces; ++i) {
        const bool thrown = i < kThrown;
        const float angle = 3.f * unit(random);
        const glm::vec3 from(8.f * std::sin(angle), 1.f + unit(random), 8.f * std::cos(angle));
        // Thrown at the zone, or scattered pieces flying apart.
        const glm::vec3 velocity = thrown ? -from * 1.2f + glm::vec3(0.f, 5.f, 0.f)
                                          : glm::vec3(unit(random), 3.f, unit(random)) * 3.f;
        const glm::vec3 position = from * (thrown ? 0.5f + 0.5f * unit(random) : 0.6f);
        host::SceneObject& object = engine.CreateObject(thrown ? "Thrown" : "Piece");
        object.GetTransform().SetPosition(position);
        object.SetLayer(thrown ? kThrownLayer : kPieceLayer);
        host::SceneObject& shape =
            thrown ? engine.CreateObject("Full", &object.GetTransform()) : object;
        shape.SetLayer(object.Layer());
        shape.Add<host::SphereCollider>().SetRadius(thrown ? 0.25f : 0.2f);
        auto& body = object.Add<host::RigidBody>();
        body.SetVelocity(velocity);
        starts.push_back({&body, position, velocity});
    }
    Measure(state, [&] {
        RelaunchFallen(starts);
        engine.Frame(kStep);
    });
    state.counters["bodies"] = kThrown + kPieces;
    state.counters["triggers"] = 1;
    state.counters["enters"] = zone.Get<EnterCounter>()->enters;
}
BENCHMARK(GameLayersStep)->Unit(benchmark::kMicrosecond);

// The late pass's crowd: 500 bodies in flight that hang under eight parents moving and turning
// every frame, as thrown fruit stays under a thrower's animated hand. Frames of a sixtieth of a
// second, as in play: five in six run a step, and every one keeps the bodies where they flew.
void BodiesUnderMovingParents(benchmark::State& state) {
    constexpr int kHands = 8;
    constexpr int kThrown = 500;
    constexpr int kThrownLayer = 6;
    constexpr float kFrame = 1.f / 60.f;
    host::Engine engine({.seed = 3});
    host::Physics::IgnoreLayerCollision(kThrownLayer, kThrownLayer);
    std::vector<host::Transform*> hands;
    for (int h = 0; h < kHands; ++h) hands.push_back(&engine.CreateObject("Hand").GetTransform());
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1.f, 1.f);
    std::vector<Launch> starts;
    for (int i = 0; i < kThrown; ++i) {
        host::SceneObject& object =
            engine.CreateObject("Thrown", hands[static_cast<size_t>(i % kHands)]);
        object.SetLayer(kThrownLayer);
        const glm::vec3 position(4.f * unit(random), 2.f + unit(random), 4.f * unit(random));
        const glm::vec3 velocity(unit(random), 4.f + unit(random), unit(random));
        object.GetTransform().SetPosition(position);
        object.Add<host::SphereCollider>().SetRadius(0.25f);
        auto& body = object.Add<host::RigidBody>();
        body.SetVelocity(velocity);
        body.SetAngularVelocity({unit(random), unit(random), unit(random)});
        starts.push_back({&body, position, velocity});
    }
    float time = 0.f;
    Measure(state, [&] {
        time += kFrame;
        for (size_t h = 0; h < hands.size(); ++h) {
            const float phase = time * 3.f + static_cast<float>(h);
            hands[h]->SetLocalPosition({std::sin(phase), 1.f + 0.2f * std::cos(phase), 0.f});
            hands[h]->SetLocalRotation(glm::angleAxis(phase, glm::vec3(0.f, 0.f, 1.f)));
        }
        RelaunchFallen(starts);
        engine.Frame(kFrame);
    });
    state.counters["bodies"] = kThrown;
    state.counters["triggers"] = 0;
}
BENCHMARK(BodiesUnderMovingParents)->Unit(benchmark::kMicrosecond);

// The frame in which many pieces expire together: 1,500 pieces lying on a ground box, of which
// the given number (every one but each third) is removed at the end of one frame; timed are that
// frame and the next step. With 0 removed, the figure is the two frames alone.
void RemoveManyBodies(benchmark::State& state) {
    constexpr int kPieces = 1500;
    const auto removed = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<host::Engine>(host::EngineOptions{.seed = 3});
        host::SceneObject& ground = engine->CreateObject("Ground");
        ground.GetTransform().SetPosition({0.f, -0.1f, 0.f});
        ground.Add<host::BoxCollider>().SetSize({60.f, 0.2f, 60.f});
        std::vector<host::SceneObject*> pieces;
        for (int i = 0; i < kPieces; ++i) {
            host::SceneObject& piece = engine->CreateObject("Piece");
            const float x = static_cast<float>(i % 40) - 20.f;
            const float z = static_cast<float>(i / 40) - 20.f;
            piece.GetTransform().SetPosition({x, 0.3f, z});
            piece.Add<host::SphereCollider>().SetRadius(0.2f);
            piece.Add<host::RigidBody>();
            pieces.push_back(&piece);
        }
        for (int i = 0; i < 30; ++i) engine->Frame(kStep);  // they land and touch the ground
        state.ResumeTiming();
        for (int i = 0, left = removed; i < kPieces && left > 0; ++i) {
            if (i % 3 == 2) continue;
            engine->Remove(*pieces[static_cast<size_t>(i)]);
            --left;
        }
        engine->Frame(kStep);
        engine->Frame(kStep);
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["bodies"] = kPieces;
    state.counters["removed"] = static_cast<double>(removed);
}
BENCHMARK(RemoveManyBodies)->Arg(0)->Arg(1000)->Iterations(20)->Unit(benchmark::kMicrosecond);

// A world in Bullet alone, with ghost objects and gravity as the engine's has them.
struct BareWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btGhostPairCallback ghostPairs;
    btManifoldArray manifolds;

    BareWorld() {
        world.getPairCache()->setInternalGhostPairCallback(&ghostPairs);
        world.setGravity(btVector3(0.f, -9.81f, 0.f));
    }
    // The ghost's pairs with a contact after the step.
    int Touching(btPairCachingGhostObject& ghost) {
        int touching = 0;
        btBroadphasePairArray& pairs = ghost.getOverlappingPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            btBroadphasePair* pair =
                world.getPairCache()->findPair(pairs[i].m_pProxy0, pairs[i].m_pProxy1);
            if (!pair || !pair->m_algorithm) continue;
            manifolds.resize(0);
            pair->m_algorithm->getAllContactManifolds(manifolds);
            for (int m = 0; m < manifolds.size(); ++m)
                touching += manifolds[m]->getNumContacts() > 0;
        }
        return touching;
    }
};

// The same scene in Bullet alone: step, then look at each trigger's contacts.
void BareBulletStep(benchmark::State& state) {
    BareWorld bare;
    btDiscreteDynamicsWorld& world = bare.world;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    const std::vector<BodySetup> setups = Bodies();
    for (const BodySetup& setup : setups) {
        if (setup.sphere) {
            shapes.push_back(std::make_unique<btSphereShape>(setup.size * 0.5f));
        } else {
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(1, 1, 1) * setup.size * 0.5f));
        }
        btVector3 inertia;
        shapes.back()->calculateLocalInertia(1.f, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, shapes.back().get(), inertia);
        info.m_startWorldTransform.setIdentity();
        info.m_startWorldTransform.setOrigin(
            {setup.position.x, setup.position.y, setup.position.z});
        bodies.push_back(std::make_unique<btRigidBody>(info));
        bodies.back()->setLinearVelocity({setup.velocity.x, setup.velocity.y, setup.velocity.z});
        world.addRigidBody(bodies.back().get());
    }
    btBoxShape triggerShape(btVector3(1.5f, 1.5f, 1.5f));
    std::vector<std::unique_ptr<btPairCachingGhostObject>> triggers;
    for (int i = 0; i < kTriggers; ++i) {
        auto ghost = std::make_unique<btPairCachingGhostObject>();
        ghost->setCollisionShape(&triggerShape);
        ghost->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        const glm::vec3 at = TriggerPosition(i);
        ghost->getWorldTransform().setOrigin({at.x, at.y, at.z});
        world.addCollisionObject(ghost.get(), btBroadphaseProxy::SensorTrigger,
                                 btBroadphaseProxy::AllFilter & ~btBroadphaseProxy::SensorTrigger);
        triggers.push_back(std::move(ghost));
    }
    int touching = 0;
    Measure(state, [&] {
        for (size_t i = 0; i < bodies.size(); ++i) {
            btRigidBody& body = *bodies[i];
            btTransform pose = body.getWorldTransform();
            if (pose.getOrigin().y() >= kBottom) continue;
            pose.setOrigin({pose.getOrigin().x(), kTop, pose.getOrigin().z()});
            body.setCenterOfMassTransform(pose);
            const glm::vec3 v = setups[i].velocity;
            body.setLinearVelocity({v.x, v.y, v.z});
            body.activate(true);
        }
        world.stepSimulation(kStep, 0, kStep);
        for (auto& ghost : triggers) touching += bare.Touching(*ghost);
    });
    benchmark::DoNotOptimize(touching);
    for (auto& ghost : triggers) world.removeCollisionObject(ghost.get());
    for (auto& body : bodies) world.removeRigidBody(body.get());
}
BENCHMARK(BareBulletStep)->Unit(benchmark::kMicrosecond);

// Capsules against boxes in Bullet alone, with Bullet's own algorithms (0) or the world's (1):
// 1,000 pieces dropped on a ground box, each dropped again once it is asleep, and 500 thrown
// capsules flying through a trigger zone, which they alone meet.
void CapsulesAgainstBoxes(benchmark::State& state) {
    constexpr int kPieces = 1000;
    constexpr int kThrown = 500;
    constexpr int kPieceGroup = 1 << 6;
    constexpr int kThrownGroup = 1 << 7;
    constexpr int kGroundGroup = 1 << 8;
    constexpr int kZoneGroup = 1 << 9;
    host::physics_detail::CollisionAlgorithms algorithms;  // outlives the dispatcher
    BareWorld bare;
    if (state.range(0) == 1) algorithms.RegisterWith(bare.dispatcher);
    btDiscreteDynamicsWorld& world = bare.world;

    btBoxShape groundShape(btVector3(14.f, 0.1f, 14.f));
    btRigidBody ground(0.f, nullptr, &groundShape);
    ground.getWorldTransform().setOrigin({0.f, -0.1f, 0.f});
    world.addRigidBody(&ground, kGroundGroup, kPieceGroup);
    btBoxShape zoneShape(btVector3(1.6f, 1.5f, 1.8f));
    btPairCachingGhostObject zone;
    zone.setCollisionShape(&zoneShape);
    zone.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    zone.getWorldTransform().setOrigin({0.f, 1.2f, -1.1f});
    world.addCollisionObject(&zone, kZoneGroup, kThrownGroup);

    // The game's shapes: a banana half is a capsule off its body's centre, a banana one on it.
    btCapsuleShapeX halfShape(0.15f, 0.2f);
    btCompoundShape pieceShape(true, 1);
    pieceShape.addChildShape(btTransform(btQuaternion::getIdentity(), {0.25f, 0.03f, 0.f}),
                             &halfShape);
    btCapsuleShapeX thrownShape(0.16f, 0.68f);
    struct Start {
        std::unique_ptr<btRigidBody> body;
        btTransform pose;
        btVector3 velocity;
    };
    std::vector<Start> starts;
    std::mt19937 random(17);
    std::uniform_real_distribution<float> unit(-1.f, 1.f);
    for (int i = 0; i < kPieces + kThrown; ++i) {
        const bool piece = i < kPieces;
        btCollisionShape& shape = piece ? static_cast<btCollisionShape&>(pieceShape) : thrownShape;
        btVector3 inertia;
        shape.calculateLocalInertia(1.f, inertia);
        auto body = std::make_unique<btRigidBody>(1.f, nullptr, &shape, inertia);
        const float angle = 3.f * unit(random);
        const btVector3 ring(8.f * std::sin(angle), 1.f, 8.f * std::cos(angle));
        btTransform pose(
            btQuaternion(btVector3(unit(random), 1.f, unit(random)), 3.f * unit(random)),
            piece ? btVector3(12.f * unit(random), 3.5f + 3.f * unit(random), 12.f * unit(random))
                  : ring * (0.75f + 0.25f * unit(random)));
        const btVector3 velocity =
            piece ? btVector3(0.f, 0.f, 0.f) : -ring * 1.2f + btVector3(0.f, 5.f, 0.f);
        body->setWorldTransform(pose);
        body->setLinearVelocity(velocity);
        world.addRigidBody(body.get(), piece ? kPieceGroup : kThrownGroup,
                           piece ? kGroundGroup : kZoneGroup);
        starts.push_back({std::move(body), pose, velocity});
    }
    int64_t inside = 0;
    int64_t steps = 0;
    Measure(state, [&] {
        ++steps;
        for (Start& start : starts) {
            btRigidBody& body = *start.body;
            if (body.isActive() && body.getWorldTransform().getOrigin().y() >= kBottom) continue;
            body.setWorldTransform(start.pose);
            body.setLinearVelocity(start.velocity);
            body.setAngularVelocity({0.f, 0.f, 0.f});
            body.activate(true);
        }
        world.stepSimulation(kStep, 0, kStep);
        inside += bare.Touching(zone);
    });
    state.counters["bodies"] = kPieces + kThrown;
    state.counters["triggers"] = 1;
    // Thrown capsules in the zone after a step, on average: the same with either algorithm.
    state.counters["inside"] = static_cast<double>(inside) / static_cast<double>(steps);
    for (Start& start : starts) world.removeRigidBody(start.body.get());
    world.removeCollisionObject(&zone);
    world.removeRigidBody(&ground);
}
BENCHMARK(CapsulesAgainstBoxes)->ArgName("ours")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One step of the dynamics world alone (1) or Bullet's own (0), as the game's frame meets it:
// 1,500 bodies of their own shapes (a piece is a capsule off its body's centre, in a compound
// of one), in the world in another order than in memory, and out of the caches at each step
// (the rest of a frame walks far more memory than they take). They fly, a few over a small
// ground, and are thrown again when they fall out.
template <class World>
void ScatteredStep(benchmark::State& state) {
    constexpr int kScattered = 1500;
    constexpr int kGround = 1 << 1;
    constexpr int kPiece = 1 << 2;
    host::physics_detail::CollisionAlgorithms algorithms;  // outlives the dispatcher
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    algorithms.RegisterWith(dispatcher);
    host::physics_detail::LayerBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    World world{&dispatcher, &broadphase, &solver, &configuration};
    world.setGravity(btVector3(0.f, -9.81f, 0.f));
    world.setForceUpdateAllAabbs(false);
    btBoxShape groundShape(btVector3(2.f, 0.1f, 2.f));
    btRigidBody ground(0.f, nullptr, &groundShape);
    ground.getWorldTransform().setOrigin({0.f, -0.1f, 0.f});
    world.addRigidBody(&ground, kGround, kPiece);

    struct Piece {
        std::unique_ptr<btCapsuleShapeX> capsule;
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btRigidBody> body;
        btTransform start;
        btVector3 velocity;
    };
    std::vector<Piece> pieces(kScattered);
    std::mt19937 random(23);
    std::uniform_real_distribution<float> unit(-1.f, 1.f);
    for (Piece& piece : pieces) {
        piece.capsule = std::make_unique<btCapsuleShapeX>(0.15f, 0.2f);
        piece.compound = std::make_unique<btCompoundShape>(true, 1);
        piece.compound->addChildShape(btTransform(btQuaternion::getIdentity(), {0.25f, 0.03f, 0.f}),
                                      piece.capsule.get());
        btVector3 inertia;
        piece.compound->calculateLocalInertia(1.f, inertia);
        piece.body = std::make_unique<btRigidBody>(1.f, nullptr, piece.compound.get(), inertia);
        piece.start = btTransform(
            btQuaternion(btVector3(unit(random), 1.f, unit(random)), 3.f * unit(random)),
            btVector3(12.f * unit(random), 4.f + 3.f * unit(random), 12.f * unit(random)));
        piece.velocity =
            btVector3(2.f * unit(random), 8.f + 2.f * unit(random), 2.f * unit(random));
        piece.body->setWorldTransform(piece.start);
        piece.body->setLinearVelocity(piece.velocity);
        piece.body->setAngularVelocity({3.f * unit(random), 3.f * unit(random), 0.f});
    }
    std::vector<btRigidBody*> order;
    for (Piece& piece : pieces) order.push_back(piece.body.get());
    std::shuffle(order.begin(), order.end(), random);
    for (btRigidBody* body : order) world.addRigidBody(body, kPiece, kGround);

    std::vector<char> elsewhere(16u << 20);
    // Through the base, as the engine's world calls it.
    btDynamicsWorld* dynamics = &world;
    benchmark::DoNotOptimize(dynamics);
    const auto step = [&] {
        for (size_t i = 0; i < pieces.size(); ++i) {
            btRigidBody& body = *pieces[i].body;
            if (body.getWorldTransform().getOrigin().y() >= -5.f && body.isActive()) continue;
            body.setWorldTransform(pieces[i].start);
            body.setLinearVelocity(pieces[i].velocity);
            body.activate(true);
        }
        dynamics->stepSimulation(kStep, 0, kStep);
    };
    for (int i = 0; i < 300; ++i) step();
    for (auto _ : state) {
        for (size_t i = 0; i < elsewhere.size(); i += 64) elsewhere[i] = static_cast<char>(i);
        benchmark::ClobberMemory();
        const auto start = std::chrono::steady_clock::now();
        step();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    int awake = 0;
    for (const Piece& piece : pieces) awake += piece.body->isActive();
    state.counters["awake"] = awake;
    for (Piece& piece : pieces) world.removeRigidBody(piece.body.get());
    world.removeRigidBody(&ground);
}
BENCHMARK(ScatteredStep<btDiscreteDynamicsWorld>)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(ScatteredStep<host::physics_detail::DynamicsWorld>)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
