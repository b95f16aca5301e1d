#include "game/popups/upgrades_popup.h"

#include <gtest/gtest.h>

#include "economy/manager/idle_manager.h"
#include "game/coins/coin_generator.h"
#include "game/game_manager.h"
#include "game/player/player_auto_attack_controller.h"
#include "game/throwers/thrower_controller.h"
#include "host/ui/fade_group.h"
#include "host/ui/graphic.h"
#include "host/ui/widgets/button.h"
#include "tests/game/game_scene.h"

namespace {

using game_testing::GameScene;

// A tap on the HUD's button opens the upgrades popup and pauses the game in the same frame:
// no thrower or attack timer moves while it is shown, coins in flight still pay; a buy button
// buys; the close button hides it, and the game goes on once the fade has ended.
TEST(UpgradesPopupTest, PausesWhileShownAndBuysThroughItsButtons) {
    GameScene scene;
    auto& game = scene.Get<GameManager>("Game");
    auto& popup = *UpgradesPopup::Instance();
    scene.PlayUntil([&] { return game.throwersActive; }, 10.0);
    scene.Play(1.5);
    IdleFramework::IdleManager::Instance()->AddMoney(30.f);
    scene.Get<CoinGenerator>("Coins").GenerateUiCollectible(scene.Find("Player").GetTransform(),
                                                            4.f);

    scene.Tap(scene.ScreenOfUi("UI/HUD/UpgradesButton"));
    scene.PlayUntil([&] { return popup.Visible(); }, 0.2);
    ASSERT_TRUE(popup.Visible());
    EXPECT_TRUE(game.Paused());
    ASSERT_EQ(scene.Count("popup_show"), 1u);
    EXPECT_EQ(scene.EventsNamed("popup_show")[0].time, scene.EventsNamed("pause")[0].time);

    const float throwTime = game.throwers[0]->throwTime;
    const float attackTime = scene.Get<PlayerAutoAttackController>("Player").time;
    scene.Play(1.0);
    EXPECT_EQ(game.throwers[0]->throwTime, throwTime);
    EXPECT_EQ(scene.Get<PlayerAutoAttackController>("Player").time, attackTime);
    bool paid = false;
    for (const auto& e : scene.EventsNamed("coin_paid"))
        paid |= std::stof(e.Field("amount")) == 4.f;
    EXPECT_TRUE(paid);

    scene.Tap(scene.ScreenOfUi("UI/UpgradesPopup/Panel/throwers/Buy"));
    scene.Frames(2);
    ASSERT_EQ(scene.Count("upgrade"), 1u);
    EXPECT_EQ(scene.EventsNamed("upgrade")[0].Field("upgrade"), "throwers");
    EXPECT_EQ(std::stof(scene.EventsNamed("upgrade")[0].Field("price")), 25.f);
    EXPECT_TRUE(game.throwers[1]->Unlocked());

    scene.Tap(scene.ScreenOfUi("UI/UpgradesPopup/Panel/Close"));
    scene.Frames(2);
    EXPECT_FALSE(popup.Visible());
    const double closed = scene.Now();
    EXPECT_TRUE(game.Paused());  // during the fade
    scene.PlayUntil([&] { return !game.Paused(); }, 2.0);
    EXPECT_NEAR(scene.Now() - closed, UpgradesPopup::FADE_DURATION, 1.5 * GameScene::kFrame);
    EXPECT_EQ(scene.Count("popup_hide"), 1u);
    scene.Frames(1);
    EXPECT_GT(game.throwers[0]->throwTime, 0.f);  // restarted by the purchase, running again
}

// With too little money every buy button shows its disabled tint and takes no press; money
// enough for one makes that one pressable again.
TEST(UpgradesPopupTest, ButtonsThatCannotBuyLookDisabledAndTakeNoPress) {
    GameScene scene;
    auto& popup = *UpgradesPopup::Instance();
    scene.Play(1.0);  // before the first throw: no coin comes
    IdleFramework::IdleManager::Instance()->AddMoney(11.f);  // the coins upgrade costs 10
    scene.Tap(scene.ScreenOfUi("UI/HUD/UpgradesButton"));
    ASSERT_TRUE(scene.PlayUntil([&] { return popup.Visible(); }, 0.2));
    scene.Play(1.0);  // its fade
    const char* ids[] = {"throwers", "throwDelay", "attackDelay", "money", "feverDuration"};
    for (const char* id : ids) {
        SCOPED_TRACE(id);
        const std::string path = std::string("UI/UpgradesPopup/Panel/") + id + "/Buy";
        const auto& button = scene.Get<host::Button>(path);
        const bool affordable = std::string(id) == "money";
        EXPECT_EQ(button.IsInteractable(), affordable);
        EXPECT_EQ(button.CurrentTint(), affordable ? button.normalColor : button.disabledColor);
        EXPECT_EQ(scene.Get<host::Graphic>(path).Tint(), button.CurrentTint());
    }
    scene.Tap(scene.ScreenOfUi("UI/UpgradesPopup/Panel/throwers/Buy"));
    scene.Frames(2);
    EXPECT_EQ(scene.Count("upgrade"), 0u);
    scene.Tap(scene.ScreenOfUi("UI/UpgradesPopup/Panel/money/Buy"));
    scene.Frames(2);
    ASSERT_EQ(scene.Count("upgrade"), 1u);
    EXPECT_EQ(scene.EventsNamed("upgrade")[0].Field("upgrade"), "money");
}

}  // namespace
