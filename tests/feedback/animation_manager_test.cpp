#include "feedback/animation_manager.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "host/core/engine.h"
#include "host/core/scene_object.h"
#include "host/view/camera.h"
#include "host/view/camera_impulse.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

struct AnimationManagerTest : ::testing::Test {
    host::Engine engine;
    // Initialised from `engine`, so it has to be declared after it.
    host::Transform& camera = engine.CreateObject("Main Camera").GetTransform();
    AnimationManager* manager = nullptr;

    AnimationManagerTest() {
        camera.Owner().Add<host::Camera>();
        camera.SetLocalPosition({0.f, 5.f, -10.f});
        engine.Batch([&] {
            host::SceneObject& director = engine.CreateObject("Animation");
            director.Add<host::CameraImpulseSource>();
            manager = &director.Add<AnimationManager>();
        });
    }
};

TEST_F(AnimationManagerTest, ACutShakesTheMainCameraBrieflyAndPutsItBack) {
    const glm::vec3 rest = camera.LocalPosition();
    manager->CutFeedback();
    float largest = 0.f;
    for (int i = 0; i < 10; ++i) {
        engine.Frame(kFrame);
        // The offset changes from frame to frame, so the largest one seen is kept rather than the
        // one at a chosen moment.
        largest = std::max(largest, glm::length(camera.LocalPosition() - rest));
        EXPECT_EQ(camera.LocalPosition().z, rest.z);  // in the camera's own plane
    }
    EXPECT_GT(largest, 0.01f);
    EXPECT_LT(largest, 0.5f);
    for (int i = 0; i < 30; ++i) engine.Frame(kFrame);
    // Compared exactly, not nearly: the shake must leave no remainder behind, or repeated cuts
    // would make the camera drift.
    EXPECT_EQ(camera.LocalPosition(), rest);
    EXPECT_EQ(camera.Owner().Get<host::CameraImpulseListener>()->ActiveImpulses(), 0u);
}

TEST_F(AnimationManagerTest, AShakeFollowsACameraThatIsMovedMeanwhile) {
    manager->CutFeedback();
    manager->CutFeedback();  // impulses add up
    engine.Frame(kFrame);
    // The fixture adds no listener itself, yet one must be on the camera by now, as the result is
    // used without a null check.
    EXPECT_EQ(camera.Owner().Get<host::CameraImpulseListener>()->ActiveImpulses(), 2u);
    const glm::vec3 moved{3.f, 3.f, 3.f};
    camera.SetLocalPosition(moved);  // a camera view takes over
    for (int i = 0; i < 60; ++i) engine.Frame(kFrame);
    // The camera ends where it was moved to, so ending a shake must not write back a position
    // saved when it began.
    EXPECT_EQ(camera.LocalPosition(), moved);
}

// Stands for the engine's particle effect, which the host does not have yet.
struct Effect : host::Component {
    const host::TypeInfo& Type() const override { return host::Component::StaticType(); }
    bool playOnAwake = true;
    // Both flags start true, so InitFx has to clear them for the test to pass.
    bool playing = true;
    void Play() { playing = true; }
    void Stop() { playing = false; }
    void SetPlayOnAwake(bool value) { playOnAwake = value; }
};

TEST_F(AnimationManagerTest, EffectsAreMadeReadyThenPlayedAndStopped) {
    host::SceneObject& holder = engine.CreateObject("Slash");
    holder.SetActive(false);
    auto& effect = holder.Add<Effect>();
    manager->InitFx(&effect);
    EXPECT_FALSE(effect.playOnAwake);
    EXPECT_FALSE(effect.playing);
    EXPECT_TRUE(holder.ActiveSelf());
    manager->PlayFx(effect);
    EXPECT_TRUE(effect.playing);
    manager->StopFx(effect);
    EXPECT_FALSE(effect.playing);
    // Taken while the effect still exists, so that the reference can tell afterwards that its
    // target was removed.
    host::Ref<Effect> gone(&effect);
    engine.RemoveNow(holder);
    manager->InitFx(gone);  // a removed effect is left alone
    manager->InitFx(static_cast<Effect*>(nullptr));
}

TEST_F(AnimationManagerTest, WithoutACameraThereIsNothingToShake) {
    engine.RemoveNow(camera.Owner());
    // The pass condition is just getting through the cut and a frame. The fixture's `camera`
    // reference must not be used after the removal.
    manager->CutFeedback();
    engine.Frame(kFrame);
    SUCCEED();
}

}  // namespace
