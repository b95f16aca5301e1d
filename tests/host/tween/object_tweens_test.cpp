/*
 * Runs tweens on the transforms of scene objects through whole engine frames and checks where the
 * transforms end up. The fixture builds a parent with one child, and the tests step time in frames
 * of 1/32 s. They cover world and local targets, snapping, endless rotation, removal of the
 * object, the two time scales, and how much time a new tween gets in its first frame.
 */
#include "host/tween/object_tweens.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "host/core/engine.h"
#include "host/core/scene_object.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/tween/tween_engine.h"

using host::Ease;
using host::Engine;
using host::Transform;

namespace {

constexpr float kFrame = 1.f / 32.f;  // exact in binary, so frame counts land on tween ends

// The members build on each other in this order: the engine makes the parent, the object hangs
// under the parent, and transform refers to the object.
struct ObjectTweensTest : ::testing::Test {
    Engine engine;
    host::SceneObject& parent = engine.CreateObject("Parent");
    host::SceneObject& object = engine.CreateObject("Object", &parent.GetTransform());
    Transform& transform = object.GetTransform();

    void Seconds(float seconds) {
        // Adding a half rounds to the nearest whole number of frames, so 0.25 s is 8 frames and a
        // tiny error in the division cannot drop one.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) engine.Frame(kFrame);
    }
};

TEST_F(ObjectTweensTest, MovesRotatesAndScalesOnTheFrameLoop) {
    // Moves the parent so that world and local positions differ: the world target (10, 4, 0) is
    // (0, 4, 0) locally.
    parent.GetTransform().SetPosition({10.f, 0.f, 0.f});
    host::TweenPosition(transform, {10.f, 4.f, 0.f}, 1.f).SetEase(Ease::Linear);
    host::TweenLocalScale(transform, 3.f, 1.f).SetEase(Ease::Linear);
    const glm::quat half = glm::angleAxis(glm::radians(180.f), glm::vec3(0, 0, 1));
    host::TweenLocalRotation(transform, half, 1.f).SetEase(Ease::Linear);
    Seconds(0.5f);
    EXPECT_EQ(transform.Position(), glm::vec3(10.f, 2.f, 0.f));
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(0.f, 2.f, 0.f));
    EXPECT_EQ(transform.LocalScale(), glm::vec3(2.f));
    // Half of the 180 degree turn.
    EXPECT_NEAR(glm::degrees(glm::angle(transform.LocalRotation())), 90.f, 1e-3f);
    Seconds(0.5f);
    EXPECT_EQ(transform.Position(), glm::vec3(10.f, 4.f, 0.f));
    EXPECT_EQ(transform.LocalScale(), glm::vec3(3.f));
    // A quaternion and its negative are the same rotation, so only the size of the dot product
    // counts.
    EXPECT_NEAR(std::abs(glm::dot(transform.LocalRotation(), half)), 1.f, 1e-6f);
}

TEST_F(ObjectTweensTest, LocalXSnapsToWholeUnitsAndLeavesYAndZ) {
    transform.SetLocalPosition({0.f, 5.f, 6.f});
    // The last argument turns snapping on. Nine frames give 10 * 9/32 = 2.8125, which is written
    // as 3.
    host::TweenLocalX(transform, 10.f, 1.f, true).SetEase(Ease::Linear);
    Seconds(0.25f + kFrame);  // 2.8125 units
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(3.f, 5.f, 6.f));
    Seconds(1.f);
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(10.f, 5.f, 6.f));
}

TEST_F(ObjectTweensTest, RotateBySpinsFullTurnsForEver) {
    // The tilt makes the object's own y axis differ from its parent's, so a turn about the wrong
    // one would fail the check below.
    transform.SetLocalRotation(glm::angleAxis(glm::radians(30.f), glm::vec3(1, 0, 0)));
    const glm::quat start = transform.LocalRotation();
    host::TweenLocalRotateBy(transform, {0, 1, 0}, 360.f, 2.f)
        .SetEase(Ease::Linear)
        .SetLoops(-1, host::LoopType::Incremental);
    Seconds(0.5f);  // a quarter turn about local y
    // Multiplying on the right turns about the object's own axis. At 360 degrees in 2 s, half a
    // second is 90 degrees.
    const glm::quat quarter = start * glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0));
    EXPECT_NEAR(std::abs(glm::dot(transform.LocalRotation(), quarter)), 1.f, 1e-5f);
    // Six seconds in all at two seconds a loop. The pose equals the start, so IsTweening is what
    // shows that the tween has not ended.
    Seconds(5.5f);  // three turns: back where it began, still spinning
    EXPECT_NEAR(std::abs(glm::dot(transform.LocalRotation(), start)), 1.f, 1e-5f);
    EXPECT_TRUE(host::Tweens(engine).IsTweening(transform.Handle()));
}

TEST_F(ObjectTweensTest, RemovedObjectsStopTheirTweens) {
    bool completed = false;
    host::Tween tween = host::TweenLocalPosition(transform, {0.f, 10.f, 0.f}, 1.f).OnComplete([&] {
        completed = true;
    });
    Seconds(0.25f);
    engine.Remove(object);  // at the end of this frame
    // Runs well past the one second the tween would have taken: it has ended, but without its
    // completion callback.
    Seconds(2.f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(completed);
}

TEST_F(ObjectTweensTest, EngineTimeScaleAndTheTweenClocksOwnScale) {
    Transform& other = engine.CreateObject("Other").GetTransform();
    host::TweenLocalX(transform, 1.f, 1.f).SetEase(Ease::Linear);
    host::TweenLocalX(other, 1.f, 1.f).SetEase(Ease::Linear).SetIgnoreEngineTimeScale();
    // With the engine's scale at 0 only the tween that ignores it moves, and the tween clock's
    // scale of 2 turns its 0.25 s into 0.5 s.
    host::Time::SetTimeScale(0.f);
    host::Tweens(engine).SetGlobalTimeScale(2.f);
    Seconds(0.25f);
    EXPECT_EQ(transform.LocalPosition().x, 0.f);  // the engine is paused
    EXPECT_FLOAT_EQ(other.LocalPosition().x, 0.5f);
    host::Time::SetTimeScale(1.f);
    // Now the other way round: the engine runs again, but a tween clock scale of 0 holds both
    // tweens, including the one that ignores the engine's scale.
    host::Tweens(engine).SetGlobalTimeScale(0.f);
    Seconds(1.f);
    EXPECT_EQ(transform.LocalPosition().x, 0.f);  // the tween clock is stopped
    EXPECT_FLOAT_EQ(other.LocalPosition().x, 0.5f);
}

TEST_F(ObjectTweensTest, ATweenStartedInAPerFrameStepStartsAtThatFrame) {
    struct Starter : host::Component {
        const host::TypeInfo& Type() const override { return host::Component::StaticType(); }
        bool done = false;
        void OnUpdate() override {
            if (done) return;
            done = true;
            host::TweenLocalX(GetTransform(), 1.f, 1.f).SetEase(Ease::Linear);
        }
    };
    object.Add<Starter>();
    engine.Frame(kFrame);  // the tween is made in this frame's per-frame step
    EXPECT_EQ(transform.LocalPosition().x, 0.f);
    // Sixteen frames give exactly 0.5, so the frame that made the tween added no time.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 0.5f);
    // One made between frames counts the whole next frame.
    host::Tweens(engine).KillTweensOf(transform.Handle());
    host::TweenLocalX(transform, 0.f, 0.5f).SetEase(Ease::Linear);
    engine.Frame(kFrame);
    // The tween runs from 0.5 to 0 in 16 frames, so one frame takes off a sixteenth of 0.5 and
    // leaves 0.46875.
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 0.5f - 0.5f / 16.f);
}

}  // namespace
