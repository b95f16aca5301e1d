#include "game/modes/game_normal_mode_state.h"

#include <gtest/gtest.h>

#include "host/anim/animation_clip.h"
#include "host/core/resources.h"
#include "tests/game/game_scene.h"

namespace {

using game_testing::GameScene;
using game_testing::LoggedEvent;

double TimeOf(const GameScene& scene, const std::string& event, const std::string& text) {
    for (const LoggedEvent& e : scene.Events()) {
        if (e.event == event && e.Field("text") == text) return e.time;
    }
    return -1.0;
}

// Both opening messages are shown and hidden (2.0 s each with their fades) before the first
// thrower throws; then it throws every delay (2 s) plus its throw clip.
TEST(GameNormalModeStateTest, FirstThrowFollowsTheOpeningMessagesThenKeepsThePace) {
    GameScene scene;
    scene.Play(12.0);
    const double goHidden = TimeOf(scene, "message_hide", "Go!");
    ASSERT_GT(TimeOf(scene, "message_hide", "Tap to slice!"), 0.0);
    ASSERT_LE(TimeOf(scene, "message_hide", "Tap to slice!"), TimeOf(scene, "message_show", "Go!"));

    const auto throws = scene.EventsNamed("throw_start");
    ASSERT_GE(throws.size(), 3u);
    EXPECT_GE(throws[0].time, goHidden);
    EXPECT_NEAR(throws[0].time - TimeOf(scene, "message_show", "Tap to slice!"), 4.0,
                1.5 * GameScene::kFrame);
    EXPECT_EQ(throws[0].Field("thrower"), "0");

    const float clip = host::Resources::Load<host::AnimationClip>("anim/ThrowerThrow")->length;
    for (size_t i = 1; i < throws.size(); ++i)
        EXPECT_NEAR(throws[i].time - throws[i - 1].time, 2.0 + clip, 1.5 * GameScene::kFrame);
    // Only the first thrower is unlocked on a new game.
    for (const LoggedEvent& e : throws) EXPECT_EQ(e.Field("thrower"), "0");
}

}  // namespace
