#include "game/game_manager.h"

#include <gtest/gtest.h>

#include <map>

#include "economy/manager/idle_manager.h"
#include "economy/modifiers/upgrade_modifier_controller.h"
#include "economy/upgrades/upgrade_controller.h"
#include "game/throwers/thrower_controller.h"
#include "tests/game/game_scene.h"

namespace {

using game_testing::GameScene;

int ShownThrowers(const GameManager& game) {
    int shown = 0;
    for (const auto& thrower : game.throwers) shown += thrower->content->Owner().ActiveSelf();
    return shown;
}

// The throwers upgrade's modifier, cut towards zero, is the number of unlocked throwers in list
// order; a value that is not a number unlocks none.
TEST(GameManagerTest, TheThrowersModifierUnlocksThatManyInOrder) {
    GameScene scene;
    auto& game = scene.Get<GameManager>("Game");
    ASSERT_EQ(game.throwers.size(), 8u);
    IdleFramework::UpgradeModifierController& modifier = *game.throwersUpgrade->MainModifier();
    struct Case {
        float value;
        int unlocked;
    };
    for (const Case& c : {Case{2.9f, 2}, Case{1.f, 1}, Case{8.f, 8}, Case{12.f, 8},

                          Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
        SCOPED_TRACE(c.value);
        modifier.SetBaseModifier(c.value);
        scene.Frames(1);
        EXPECT_EQ(ShownThrowers(game), c.unlocked);
        for (size_t i = 0; i < game.throwers.size(); ++i)
            EXPECT_EQ(game.throwers[i]->Unlocked(), static_cast<int>(i) < c.unlocked);
    }
}

// Buying throwers restarts every thrower's timer, and the new thrower joins in.
TEST(GameManagerTest, BuyingThrowersRestartsEveryTimer) {
    GameScene scene;
    auto& game = scene.Get<GameManager>("Game");
    scene.PlayUntil([&] { return game.throwersActive; }, 10.0);
    scene.Play(2.0);  // the first throw's clip, then the timer runs
    ASSERT_GT(game.throwers[0]->throwTime, 0.5f);
    IdleFramework::IdleManager::Instance()->AddMoney(1000.f);
    game.throwersUpgrade->Upgrade();
    EXPECT_EQ(scene.Count("upgrade"), 1u);
    for (const auto& thrower : game.throwers) EXPECT_FLOAT_EQ(thrower->throwTime, 0.f);
    scene.Play(6.0);
    bool secondThrew = false;
    for (const auto& e : scene.EventsNamed("throw_start")) secondThrew |= e.Field("thrower") == "1";
    EXPECT_TRUE(secondThrew);
}

// Every thrower of the scene, once unlocked, throws through its own clips' events (spawn,
// throw, idle again) with nothing reported as wrong.
TEST(GameManagerTest, EveryUnlockedThrowerThrowsThroughItsClips) {
    GameScene scene;
    auto& game = scene.Get<GameManager>("Game");
    game.throwersUpgrade->MainModifier()->SetBaseModifier(8.f);
    scene.PlayUntil([&] { return game.throwersActive; }, 10.0);
    scene.Play(3.5);  // a throw's clip, its 2 s delay, and the next throw's clip
    std::map<std::string, int> throws;
    for (const auto& e : scene.EventsNamed("spawn")) ++throws[e.Field("thrower")];
    for (int i = 0; i < 8; ++i) EXPECT_EQ(throws[std::to_string(i)], 2) << "thrower " << i;
    EXPECT_EQ(scene.Count("throw"), 16u);
    EXPECT_EQ(scene.Problems(), std::vector<std::string>{});
}

// Paused, the game manager's bar and mode switch wait, and so do the throwers' timers.
TEST(GameManagerTest, PausedNothingOfTheGameAdvances) {
    GameScene scene;
    auto& game = scene.Get<GameManager>("Game");
    scene.PlayUntil([&] { return game.throwersActive; }, 10.0);
    scene.Play(0.5);
    game.ToggleGamePaused(true);
    const float throwTime = game.throwers[0]->throwTime;
    game.feverCounter = 10;
    scene.Play(3.0);
    EXPECT_EQ(game.currentMode, GameMode::Normal);
    EXPECT_FLOAT_EQ(game.throwers[0]->throwTime, throwTime);
    game.ToggleGamePaused(false);
    scene.Frames(1);
    EXPECT_EQ(game.currentMode, GameMode::Fever);
    EXPECT_EQ(scene.Count("pause"), 2u);
}

}  // namespace
