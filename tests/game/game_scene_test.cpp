#include <gtest/gtest.h>

#include "tests/game/game_scene.h"

namespace {

using game_testing::GameScene;

// The scene from content/ plays on its own: throwers throw, the character cuts, coins pay,
// and nothing is reported as wrong.
TEST(GameSceneTest, PlaysOnItsOwnWithoutProblems) {
    GameScene scene;
    scene.Play(20.0);
    EXPECT_EQ(scene.Problems(), std::vector<std::string>{});
    EXPECT_GE(scene.Count("throw"), 5u);
    EXPECT_GE(scene.Count("cut"), 3u);
    EXPECT_EQ(scene.Count("coin_paid"), scene.Count("cut"));
}

}  // namespace
