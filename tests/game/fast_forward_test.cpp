#include <gtest/gtest.h>

#include "economy/manager/idle_manager.h"
#include "host/platform/input.h"
#include "host/tween/tween_engine.h"
#include "tests/game/game_scene.h"

namespace {

using game_testing::GameScene;

// The scene speeds the game up after a tap on the play field, and while S is held.
TEST(FastForwardTest, ATapOnThePlayFieldOrTheSKeySpeedsTheGameUp) {
    GameScene scene;
    scene.Play(0.5);
    auto& manager = scene.Get<IdleFramework::IdleManager>("Game");
    host::Input& input = host::GetInput(scene.Engine());
    const glm::vec2 field = input.ScreenSize() * glm::vec2(0.5f, 0.3f);

    scene.Tap(field);
    scene.Frames(2);
    EXPECT_FALSE(manager.FastForward());
    scene.Frames();
    EXPECT_TRUE(manager.FastForward());
    scene.Frames();  // the idle manager writes the speed in its next step
    EXPECT_FLOAT_EQ(host::Tweens(scene.Engine()).GlobalTimeScale(),
                    manager.fastForwardSpeedMultiplier);
    scene.Play(0.5);
    EXPECT_FALSE(manager.FastForward());

    input.QueueKey(host::Key::S, true);
    scene.Play(1.0);
    EXPECT_TRUE(manager.FastForward());
    input.QueueKey(host::Key::S, false);
    scene.Frames();
    EXPECT_FALSE(manager.FastForward());
    EXPECT_EQ(scene.Problems(), std::vector<std::string>{});
}

}  // namespace
