/*
 * Runs alpha and colour tweens on a bare engine and checks their values halfway, after one is
 * killed, and after the other has ended. Time moves only through the fixture's fixed-length
 * frames.
 */
#include "host/ui/ui_tweens.h"

#include <gtest/gtest.h>

#include "host/core/engine.h"
#include "host/core/scene_object.h"
#include "host/tween/tween_engine.h"
#include "host/ui/fade_group.h"
#include "host/ui/label.h"

using host::Ease;

namespace {

constexpr float kFrame = 1.f / 32.f;  // exact in binary, so frame counts land on tween ends

struct UiTweensTest : ::testing::Test {
    host::Engine engine;
    host::SceneObject& object = engine.CreateObject("Object");

    void Seconds(float seconds) {
        // Adding 0.5 rounds to the nearest frame count: 0.25 s gives 8 frames and 0.5 s gives 16.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) engine.Frame(kFrame);
    }
};

TEST_F(UiTweensTest, FadesAndColoursComponents) {
    auto& group = object.Add<host::FadeGroup>();
    auto& label = object.Add<host::Label>();
    group.SetAlpha(0.f);
    host::TweenAlpha(group, 1.f, 0.5f).SetEase(Ease::Linear);
    host::TweenColor(label, {1.f, 0.f, 0.f, 0.5f}, 0.5f).SetEase(Ease::Linear);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);
    // Halfway from white to (1, 0, 0, 0.5).
    EXPECT_EQ(label.Color(), glm::vec4(1.f, 0.5f, 0.5f, 0.75f));
    // The drawn alpha is the label's own times the group's: 0.75 * 0.5 = 0.375.
    EXPECT_EQ(label.DrawnColor().w, 0.375f);
    // Tweens are killed by target, so the label's tween runs on and finishes below.
    EXPECT_EQ(host::Tweens(engine).KillTweensOf(group.Handle()), 1);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);  // killed: stays where it was
    EXPECT_EQ(label.Color(), glm::vec4(1.f, 0.f, 0.f, 0.5f));
}

}  // namespace
