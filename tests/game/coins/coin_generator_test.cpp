#include "game/coins/coin_generator.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "economy/manager/idle_manager.h"
#include "economy/modifiers/upgrade_modifier_controller.h"
#include "economy/upgrades/upgrade_controller.h"
#include "game/game_manager.h"
#include "host/platform/files.h"
#include "host/ui/label.h"
#include "save/save_manager.h"
#include "tests/game/game_scene.h"

namespace {

using game_testing::GameScene;
using game_testing::LoggedEvent;

float SavedMoney(const GameScene& scene) {
    const auto text = host::files::ReadAll(scene.Folder() / "save_data.json");
    if (!text) return -1.f;
    const auto document = nlohmann::json::parse(*text, nullptr, false);
    if (document.is_discarded()) return -1.f;
    return document["entities"]["game"]["data"].value("money_amount", -1.f);
}

// The road of a cut: the auto attack cuts the first throwable, one coin worth the money
// upgrade's value (1) is paid when it arrives 0.6 s later on the tween clock (faster at a higher
// game speed), the counter shows it at the peak of its pulse, and the save on disk holds it
// within 2 s.
TEST(CoinGeneratorTest, ACutPaysOneCoinOnArrivalShowsItAndSavesIt) {
    for (const float speed : {1.f, 2.f}) {
        SCOPED_TRACE(speed);
        GameScene scene;
        IdleFramework::IdleManager::Instance()->baseSpeedMultiplier = speed;
        auto& label = scene.Get<host::Label>("UI/HUD/Money/Amount");
        const std::optional<LoggedEvent> cut = scene.PlayUntilEvent("cut", 20.0);
        ASSERT_TRUE(cut);
        EXPECT_EQ(scene.Count("coin_created"), 1u);
        EXPECT_EQ(label.Text(), "0");

        const std::optional<LoggedEvent> paid = scene.PlayUntilEvent("coin_paid", 2.0);
        ASSERT_TRUE(paid);
        EXPECT_NEAR(paid->time - cut->time, 0.6 / speed, 1.5 * GameScene::kFrame);
        EXPECT_EQ(std::stof(paid->Field("amount")), 1.f);
        EXPECT_EQ(std::stof(paid->Field("money")), 1.f);
        EXPECT_EQ(scene.Count("coin_paid"), 1u);
        EXPECT_EQ(label.Text(), "0");  // not before the pulse's peak

        const auto shown = scene.PlayUntil([&] { return label.Text() == "1"; }, 1.0);
        ASSERT_TRUE(shown);
        EXPECT_NEAR(*shown - paid->time, 0.15 / speed, 1.5 * GameScene::kFrame);

        // The autosave collects within 2 s; its text is built on a background thread and
        // written in a later frame, as soon as the thread is done.
        auto& save = scene.Get<EntitySaveSystem::SaveManager>("Save");
        const auto started = scene.PlayUntil([&] { return save.IsSaving(); }, 3.0);
        ASSERT_TRUE(started);
        EXPECT_LE(*started - paid->time, 2.0 + GameScene::kFrame + 1e-6);
        scene.FinishSave();
        EXPECT_EQ(SavedMoney(scene), 1.f);
        EXPECT_GE(scene.Count("save"), 1u);
    }
}

// The amount is fixed when the coin starts: a better money upgrade during the flight does not
// change it, and pausing the game does not hold coins back.
TEST(CoinGeneratorTest, ACoinPaysItsOwnAmountAlsoWhilePaused) {
    GameScene scene;
    auto& game = scene.Get<GameManager>("Game");
    auto& coins = scene.Get<CoinGenerator>("Coins");
    coins.GenerateUiCollectible(scene.Find("Player").GetTransform(), 7.f);
    coins.GenerateUiCollectible(scene.Find("Player").GetTransform(), 5.f);
    game.ToggleGamePaused(true);
    game.moneyUpgrade->MainModifier()->SetBaseModifier(100.f);
    scene.Play(0.6 + GameScene::kFrame);
    EXPECT_FLOAT_EQ(IdleFramework::IdleManager::Instance()->CurrentMoney(), 12.f);
    EXPECT_EQ(scene.Count("coin_paid"), 2u);
    scene.Frames(1);
    EXPECT_EQ(scene.Find("UI/Coins").ChildCount(), 0u);
}

}  // namespace
