#include <gtest/gtest.h>

#include "economy/manager/idle_manager.h"
#include "economy/modifiers/upgrade_modifier_controller.h"
#include "economy/upgrades/upgrade_controller.h"
#include "game/game_manager.h"
#include "save/save_manager.h"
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

// Two runs with one seed see the same play, event for event, save writes aside (their frame
// depends on a background thread).
TEST(GameSceneTest, OneSeedPlaysTheSameGame) {
    const auto play = [](uint64_t seed) {
        GameScene scene(seed);
        scene.Play(25.0);
        std::vector<std::string> lines;
        for (const game_testing::LoggedEvent& e : scene.Events()) {
            if (e.event == "save") continue;
            std::string line = std::to_string(e.time) + " " + e.event;
            for (const auto& [key, value] : e.fields) line += " " + key + "=" + value;
            lines.push_back(std::move(line));
        }
        return lines;
    };
    const auto first = play(7);
    EXPECT_EQ(first, play(7));
    EXPECT_NE(first, play(8));
}

// A new data folder starts with no money and every upgrade at its first level; the next start
// on the same folder goes on from what was saved.
TEST(GameSceneTest, ASecondStartContinuesFromTheSave) {
    GameScene scene;
    auto& game = scene.Get<GameManager>("Game");
    EXPECT_EQ(IdleFramework::IdleManager::Instance()->CurrentMoney(), 0.f);
    for (const auto& upgrade : IdleFramework::IdleManager::Instance()->upgrades)
        EXPECT_EQ(upgrade->CurrentLevel(), 0) << upgrade->Id();
    IdleFramework::IdleManager::Instance()->AddMoney(100.f);
    game.moneyUpgrade->Upgrade();
    scene.PlayUntil([&] { return scene.Get<EntitySaveSystem::SaveManager>("Save").IsSaving(); },
                    3.0);
    scene.FinishSave();

    scene.Restart();
    auto& again = scene.Get<GameManager>("Game");
    EXPECT_EQ(IdleFramework::IdleManager::Instance()->CurrentMoney(), 90.f);
    EXPECT_EQ(again.moneyUpgrade->CurrentLevel(), 1);
    EXPECT_FLOAT_EQ(again.moneyUpgrade->MainModifier()->CurrentModifier(), 2.f);
    EXPECT_EQ(scene.EventsNamed("message_show").at(0).Field("text"), "Tap to slice!");
}

}  // namespace
