#include "game/cutting/cutting_manager.h"

#include <gtest/gtest.h>

#include "game/cutting/throwable_controller.h"
#include "game/settings/game_settings.h"
#include "game/targeting/targeting_controller.h"
#include "host/core/template.h"
#include "host/physics/rigid_body.h"
#include "host/platform/haptics_device.h"
#include "host/ui/vector_shape.h"
#include "host/view/camera.h"
#include "host/view/camera_impulse.h"
#include "tests/game/game_scene.h"

namespace {

using game_testing::GameScene;

// The real scene on its first frame (throwers still off), with free throwables made from the
// settings' templates.
struct CuttingTest : ::testing::Test {
    // Outlives the scene: its teardown still removes throwables and tells the listeners.
    std::vector<std::string> seen;
    GameScene scene;
    CuttingManager& cutting = scene.Get<CuttingManager>("Cutting");

    CuttingTest() {
        cutting.OnCut.Add(this, [this](host::Object*, const ThrowableEventArgs& e) {
            seen.push_back("cut " + e.throwable->Owner().Name());
        });
        cutting.OnRemoveThrowable.Add(this, [this](host::Object*, const ThrowableEventArgs& e) {
            seen.push_back("removed " + e.throwable->Owner().Name());
        });
    }
    ThrowableController& Throw(const std::string& name, glm::vec3 at, glm::vec3 towards,
                               float force = 1.f) {
        const auto& templates = GameSettings::Instance()->throwables;
        ThrowableController& t = *host::Instantiate(templates[seen.size() % templates.size()]);
        t.Owner().SetName(name);
        t.GetTransform().SetPosition(at);
        t.ThrowAt(towards, force);
        return t;
    }
    size_t Shakes() const {
        auto* listener = host::Camera::Main()->Get<host::CameraImpulseListener>();
        return listener ? listener->ActiveImpulses() : 0;
    }
    uint32_t LightHaptics() const {
        return host::HapticsDevice::GetRecord().Count(host::HapticFeedback::LightImpact);
    }
};

TEST_F(CuttingTest, CutAllCutsEveryCuttableInOrderThenShakesAndTicksOnce) {
    ThrowableController* all[] = {&Throw("A", {0, 5, -5}, {0, 5, -6}),
                                  &Throw("B", {1, 5, -5}, {1, 5, -6}),
                                  &Throw("C", {2, 5, -5}, {2, 5, -6})};
    const uint32_t haptics = LightHaptics();

    // Registered but not cuttable: nothing at all.
    cutting.CutAll();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(Shakes(), 0u);
    EXPECT_EQ(LightHaptics(), haptics);
    EXPECT_EQ(cutting.Throwables().size(), 3u);

    for (ThrowableController* t : all) t->SetIsCuttable(true);
    cutting.CutAll();
    EXPECT_EQ(seen, (std::vector<std::string>{"cut A", "cut B", "cut C", "removed A", "removed B",
                                              "removed C"}));
    EXPECT_EQ(Shakes(), 1u);
    EXPECT_EQ(LightHaptics(), haptics + 1);
    EXPECT_TRUE(cutting.Throwables().empty());
    for (ThrowableController* t : all) {
        EXPECT_TRUE(t->IsCut());
        EXPECT_FALSE(t->full->Owner().ActiveSelf());
        EXPECT_EQ(t->split->ChildCount(), 0u);
    }
    // A second cut of the same throwable changes nothing.
    seen.clear();
    all[0]->Cut();
    cutting.CutAll();
    EXPECT_TRUE(seen.empty());
}

// A thrown throwable is gone 3 s after its throw, cut or not; the pieces of a cut go 2 s after
// the cut.
TEST_F(CuttingTest, ThrowablesAndTheirPiecesAreRemovedOnTime) {
    host::Ref<ThrowableController> uncut(Throw("Uncut", {-3, 6, -6}, {-3, 6, -7}));
    host::Ref<ThrowableController> cut(Throw("Cut", {3, 6, -6}, {3, 6, -7}));
    scene.Play(0.5);
    std::vector<host::Ref<host::SceneObject>> pieces;
    for (size_t i = 0; i < cut->split->ChildCount(); ++i)
        pieces.emplace_back(cut->split->Child(i).Owner());
    ASSERT_GE(pieces.size(), 2u);
    const glm::vec3 velocity = cut->Get<host::RigidBody>()->Velocity();
    ASSERT_GT(glm::length(velocity), 1.f);
    cut->Cut();
    // Shown, each with its own body, starting with a fifth of the throwable's velocity (the
    // explosion pushes them over the next physics step).
    for (const auto& piece : pieces) {
        EXPECT_TRUE(piece->ActiveInHierarchy());
        ASSERT_NE(piece->Get<host::RigidBody>(), nullptr);
        EXPECT_LT(glm::length(piece->Get<host::RigidBody>()->Velocity() - 0.2f * velocity), 1e-4f);
    }
    const double cutAt = scene.Now();
    scene.PlayUntil([&] { return !pieces[0]; }, 5.0);
    EXPECT_NEAR(scene.Now() - cutAt, 2.0, 2 * GameScene::kFrame);
    EXPECT_TRUE(cut && uncut);
    scene.PlayUntil([&] { return !uncut; }, 5.0);
    EXPECT_NEAR(scene.Now() - (cutAt - 0.5), 3.0, 2 * GameScene::kFrame);
    EXPECT_FALSE(cut);
    for (const auto& piece : pieces) EXPECT_FALSE(piece);
}

// Fruit in flight does not knock other fruit off course, and the pieces of a cut, which start
// overlapping, do not push each other apart: only the cut's own push parts them.
TEST_F(CuttingTest, ThrowablesAndPiecesPassThroughEachOther) {
    ThrowableController& a = Throw("A", {-2, 6, -6}, {2, 6, -6}, 6.f);
    ThrowableController& b = Throw("B", {2, 6, -6}, {-2, 6, -6}, 6.f);
    scene.Frames(1);
    const float along = a.Get<host::RigidBody>()->Velocity().x;
    ASSERT_GT(along, 1.f);
    ASSERT_TRUE(scene.PlayUntil(
        [&] { return a.GetTransform().Position().x > b.GetTransform().Position().x + 1.f; },
        4.0 / along + 0.5));
    EXPECT_NEAR(a.Get<host::RigidBody>()->Velocity().x, along, 1e-3f);
    EXPECT_NEAR(a.GetTransform().Position().z, -6.f, 1e-3f);

    // Without the cut's push the pieces keep the velocity they start with.
    GameSettings& settings = *GameSettings::Instance();
    const float cutForce = settings.cutForce;
    settings.cutForce = 0.f;
    std::vector<host::Ref<host::SceneObject>> pieces;
    for (size_t i = 0; i < a.split->ChildCount(); ++i)
        pieces.emplace_back(a.split->Child(i).Owner());
    ASSERT_GE(pieces.size(), 2u);
    a.Cut();
    scene.Frames(10);
    settings.cutForce = cutForce;
    for (const auto& piece : pieces) {
        ASSERT_TRUE(piece);
        EXPECT_LT(glm::length(piece->Get<host::RigidBody>()->Velocity() -
                              pieces[0]->Get<host::RigidBody>()->Velocity()),
                  1e-3f);
    }
}

// A throwable that flies out of the cutting zone is dropped with its reticle and not cut.
TEST_F(CuttingTest, LeavingTheZoneUnregistersAndRemovesTheReticle) {
    const glm::vec3 zone = scene.Find("CuttingZone").GetTransform().Position();
    ThrowableController& t = Throw("Leaver", zone, zone + glm::vec3(10, 0, 0), 25.f);
    ASSERT_TRUE(t.targeting);  // normal mode gives every new throwable a reticle
    host::Ref<TargetingController> reticle(t.targeting.Get());
    scene.PlayUntilEvent("zone_exit", 2.0);
    ASSERT_EQ(scene.Count("zone_exit"), 1u);
    EXPECT_TRUE(t.IsCuttable());
    EXPECT_TRUE(cutting.Throwables().empty());
    scene.Frames(1);
    // Out of sight (kept for a later throwable).
    ASSERT_TRUE(!reticle || !reticle->Owner().ActiveInHierarchy());
    cutting.CutAll();
    EXPECT_FALSE(t.IsCut());
}

// A spawned throwable goes back to the pool when removed and comes out again as a new one:
// registered with a reticle, a new id, no body until thrown and no velocity from before, its
// pieces home, cuttable and cut again.
TEST_F(CuttingTest, ASpawnedThrowableComesBackFromThePoolAsANewOne) {
    const auto& from = GameSettings::Instance()->throwables.front();
    const auto spawn = [&] {
        ThrowableController* t = CuttingManager::SpawnThrowable(from);
        t->GetTransform().SetPosition({3, 6, -6});
        return t;
    };
    ThrowableController* first = spawn();
    const size_t pieces = first->split->ChildCount();
    ASSERT_GE(pieces, 2u);
    first->ThrowAt({3, 6, -7}, 1.f);
    const glm::vec3 thrown = first->Get<host::RigidBody>()->Velocity();
    const int64_t firstId = first->LogId();
    ASSERT_TRUE(first->targeting);
    TargetingController* reticle = first->targeting.Get();
    const glm::vec4 followColor = reticle->inner->FillColor();
    scene.Play(0.5);
    first->SetIsCuttable(true);
    cutting.CutAll();
    ASSERT_TRUE(first->IsCut());
    // The throwable goes 3 s after its throw, its pieces 2 s after the cut; then it is ready.
    scene.Play(2.6);
    EXPECT_FALSE(first->Owner().ActiveInHierarchy());
    ASSERT_EQ(scene.Count("throwable_removed"), 1u);
    EXPECT_EQ(scene.EventsNamed("throwable_removed")[0].Field("throwable"),
              std::to_string(firstId));

    // Its reticle parked in its hit colour, as one cut at the hit point is.
    reticle->inner->SetFillColor(reticle->innerHitColor);
    ThrowableController* again = spawn();
    ASSERT_EQ(again, first);
    EXPECT_GT(again->LogId(), firstId);
    EXPECT_FALSE(again->IsCut());
    EXPECT_FALSE(again->IsCuttable());
    EXPECT_EQ(cutting.Throwables().size(), 1u);
    ASSERT_TRUE(again->targeting);
    EXPECT_TRUE(again->targeting->Owner().ActiveInHierarchy());
    EXPECT_EQ(again->targeting->followTarget.Get(), &again->GetTransform());
    // The same reticle, shown as a new one: no hit colour before it has followed anything.
    EXPECT_EQ(again->targeting.Get(), reticle);
    EXPECT_EQ(reticle->inner->FillColor(), followColor);
    EXPECT_TRUE(again->full->Owner().ActiveSelf());
    EXPECT_FALSE(again->split->Owner().ActiveSelf());
    ASSERT_EQ(again->split->ChildCount(), pieces);
    for (size_t i = 0; i < pieces; ++i) {
        const auto* body = again->split->Child(i).Get<host::RigidBody>();
        EXPECT_TRUE(!body || !body->InWorld());
    }
    // Held, it follows the hand: no body in the world, nothing left of the last flight.
    const host::RigidBody* held = again->Get<host::RigidBody>();
    ASSERT_NE(held, nullptr);
    EXPECT_FALSE(held->InWorld());
    EXPECT_EQ(held->Velocity(), glm::vec3(0.f));

    again->ThrowAt({3, 6, -7}, 1.f);
    EXPECT_EQ(again->Get<host::RigidBody>()->Velocity(), thrown);
    scene.Play(0.5);
    again->SetIsCuttable(true);
    cutting.CutAll();
    ASSERT_TRUE(again->IsCut());
    EXPECT_EQ(again->split->ChildCount(), 0u);
    scene.Play(2.6);
    const auto removed = scene.EventsNamed("throwable_removed");
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_EQ(removed[1].Field("throwable"), std::to_string(again->LogId()));
}

}  // namespace
