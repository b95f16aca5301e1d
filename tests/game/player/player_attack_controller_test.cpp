#include "game/player/player_attack_controller.h"

#include <gtest/gtest.h>

#include "game/cutting/cutting_manager.h"
#include "game/cutting/throwable_controller.h"
#include "game/game_manager.h"
#include "game/player/player_auto_attack_controller.h"
#include "game/player/player_controller.h"
#include "game/player/player_tap_to_attack_controller.h"
#include "game/popups/settings_popup.h"
#include "game/settings/game_settings.h"
#include "tests/game/game_scene.h"

namespace {

using game_testing::GameScene;

struct AttackTest : ::testing::Test {
    GameScene scene;
    PlayerController& player = scene.Get<PlayerController>("Player");
    const glm::vec2 field = scene.ScreenOf({1.5f, 2.f, -3.f});

    size_t Attacks() const { return scene.Count("attack"); }
    // Taps the field; the frames until its press has been read.
    void TapField() {
        scene.Tap(field);
        scene.Frames(1);
    }
};

// The attack delay starts at 1 s. The throwers are still off, so nothing is cuttable.
TEST_F(AttackTest, ATapAttacksOnlyOnceTheCooldownHasPassedEvenWithNothingCuttable) {
    auto& tap = scene.Get<PlayerTapToAttackController>("Player");
    auto& automatic = scene.Get<PlayerAutoAttackController>("Player");
    ASSERT_FLOAT_EQ(tap.timeout, 1.f);
    ASSERT_FALSE(scene.Get<CuttingManager>("Cutting").HasCuttables());

    TapField();
    ASSERT_EQ(Attacks(), 1u);
    EXPECT_FLOAT_EQ(tap.time, 0.f);
    EXPECT_FLOAT_EQ(automatic.time, 0.f);  // every attack restarts both

    scene.Play(0.5 - GameScene::kFrame);
    TapField();
    EXPECT_EQ(Attacks(), 1u);

    scene.Play(0.5 - GameScene::kFrame);
    TapField();
    EXPECT_EQ(Attacks(), 2u);
    // An attack asked for during an attack is dropped, with no event.
    player.Attack();
    EXPECT_EQ(Attacks(), 2u);
}

TEST_F(AttackTest, TapsOnTheUiOrWhilePausedNeverAttack) {
    auto& game = scene.Get<GameManager>("Game");
    scene.Tap(scene.ScreenOfUi("UI/HUD/SettingsButton"));
    scene.Frames(2);
    EXPECT_EQ(Attacks(), 0u);
    ASSERT_TRUE(game.Paused());  // the settings popup opened
    SettingsPopup::Instance()->Hide(true);
    TapField();
    EXPECT_EQ(Attacks(), 0u);
    game.ToggleGamePaused(false);
    scene.Frames(1);  // the paused tap's release: a new press waits for the frame after it
    TapField();
    EXPECT_EQ(Attacks(), 1u);
}

// In fever mode the auto attack ignores its cooldown: it attacks on the first frame anything is
// cuttable and the character is ready.
TEST_F(AttackTest, FeverAutoAttackIgnoresTheCooldown) {
    auto& automatic = scene.Get<PlayerAutoAttackController>("Player");
    auto& game = scene.Get<GameManager>("Game");
    TapField();  // an attack: the cooldown starts again
    scene.Play(0.5);
    ASSERT_FALSE(player.Attacking());
    game.ShowFeverMode();
    ASSERT_TRUE(automatic.FeverMode());
    ThrowableController& t = *host::Instantiate(GameSettings::Instance()->throwables[0]);
    t.GetTransform().SetPosition({0, 10, -6});
    t.ThrowAt({0, 10, -7}, 1.f);
    t.SetIsCuttable(true);
    const size_t before = Attacks();
    scene.Frames(1);
    EXPECT_LT(automatic.time, automatic.timeout);
    EXPECT_EQ(Attacks(), before + 1);
}

}  // namespace
