#include "game/player/player_controller.h"

#include <gtest/gtest.h>

#include "game/cutting/cutting_manager.h"
#include "game/cutting/throwable_controller.h"
#include "game/game_manager.h"
#include "game/player/player_animation_controller.h"
#include "game/settings/game_settings.h"
#include "tests/game/game_scene.h"

namespace {

using game_testing::GameScene;

// The ninja sense starts once when something becomes cuttable and stops once when nothing is,
// also while the game is paused.
TEST(PlayerControllerTest, NinjaSenseFollowsWhatIsCuttable) {
    GameScene scene;
    auto& animation = scene.Get<PlayerAnimationController>("Player/Figure");
    host::ParticleEffect& fx = *animation.ninjaSenseFx;
    scene.Get<GameManager>("Game").ToggleGamePaused(true);
    EXPECT_FALSE(fx.IsPlaying());

    ThrowableController& t = *host::Instantiate(GameSettings::Instance()->throwables[0]);
    t.GetTransform().SetPosition({0, 10, -6});
    t.SetIsCuttable(true);
    scene.Frames(1);
    EXPECT_TRUE(animation.NinjaSense());
    EXPECT_TRUE(fx.IsPlaying());
    const float started = fx.PlayTime();
    scene.Frames(10);
    EXPECT_GT(fx.PlayTime(), started);  // not restarted

    scene.Get<CuttingManager>("Cutting").RemoveThrowable(t);
    scene.Frames(1);
    EXPECT_FALSE(animation.NinjaSense());
    EXPECT_FALSE(fx.IsEmitting());
}

}  // namespace
