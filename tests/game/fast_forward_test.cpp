/*
 * Plays the real scene and checks the fast forward flag and the tween clock's scale, first through
 * taps, then while S is held, then after its release.
 */
#include <gtest/gtest.h>

#include "economy/manager/idle_manager.h"
#include "host/platform/input.h"
#include "host/tween/tween_engine.h"
#include "tests/game/game_scene.h"

namespace {

using game_testing::GameScene;

// Taps on the play field attack and throw at the game's own pace; only a held S speeds the
// game up.
TEST(FastForwardTest, OnlyTheSKeySpeedsTheGameUp) {
    GameScene scene;
    scene.Play(0.5);
    auto& manager = scene.Get<IdleFramework::IdleManager>("Game");
    host::Input& input = host::GetInput(scene.Engine());
    // On the 720 x 1280 test screen this is the point (360, 384).
    const glm::vec2 field = input.ScreenSize() * glm::vec2(0.5f, 0.3f);

    for (int tap = 0; tap < 3; ++tap) {
        scene.Tap(field);
        // The tap is down in the first frame and up in the second; the other two would show a
        // speed-up that came late.
        for (int frame = 0; frame < 4; ++frame) {
            scene.Frames();
            EXPECT_FALSE(manager.FastForward());
        }
    }
    EXPECT_FLOAT_EQ(host::Tweens(scene.Engine()).GlobalTimeScale(), 1.f);

    input.QueueKey(host::Key::S, true);
    scene.Play(1.0);
    EXPECT_TRUE(manager.FastForward());
    EXPECT_FLOAT_EQ(host::Tweens(scene.Engine()).GlobalTimeScale(),
                    manager.fastForwardSpeedMultiplier);
    input.QueueKey(host::Key::S, false);
    // One frame is enough for the release to take effect.
    scene.Frames();
    EXPECT_FALSE(manager.FastForward());
    EXPECT_EQ(scene.Problems(), std::vector<std::string>{});
}

}  // namespace
