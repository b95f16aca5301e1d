#include "game/modes/game_fever_mode_state.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/cutting/cutting_manager.h"
#include "game/cutting/throwable_controller.h"
#include "game/game_manager.h"
#include "game/popups/upgrades_popup.h"
#include "game/targeting/targeting_controller.h"
#include "host/physics/rigid_body.h"
#include "host/platform/input.h"
#include "host/ui/image.h"
#include "tests/game/game_scene.h"

namespace {

using game_testing::GameScene;
using game_testing::LoggedEvent;

std::vector<std::string> MessagesShownSince(const GameScene& scene, double since) {
    std::vector<std::string> texts;
    for (const LoggedEvent& e : scene.EventsNamed("message_show")) {
        if (e.time >= since) texts.push_back(e.Field("text"));
    }
    return texts;
}

struct FeverTest : ::testing::Test {
    GameScene scene;
    GameManager& game = scene.Get<GameManager>("Game");
    CuttingManager& cutting = scene.Get<CuttingManager>("Cutting");
    const glm::vec2 field = scene.ScreenOf({1.5f, 2.f, -3.f});  // empty play field

    // Plays normal mode until it has counted its tenth cut; the time of that cut.
    double PlayToTheTenthCut() {
        scene.PlayUntil([&] { return game.feverCounter >= 10; }, 120.0);
        EXPECT_EQ(game.feverCounter, 10);
        return scene.EventsNamed("cut").back().time;
    }
    size_t Spawned() const { return scene.Count("spawn"); }
};

TEST_F(FeverTest, TheTenthCutStartsFeverOnTheNextFrameWithItsThreeMessages) {
    const double tenthCut = PlayToTheTenthCut();
    EXPECT_EQ(game.currentMode, GameMode::Normal);
    scene.Frames(1);
    EXPECT_EQ(game.currentMode, GameMode::Fever);
    const auto entered = scene.EventsNamed("mode_enter");
    ASSERT_EQ(entered.back().Field("mode"), "fever");
    EXPECT_NEAR(entered.back().time - tenthCut, GameScene::kFrame, 1e-4);
    EXPECT_FLOAT_EQ(scene.Get<host::Image>("UI/HUD/FeverBar/Fill").FillAmount(), 1.f);

    const auto reports = scene.EventsNamed("analytics");
    ASSERT_GE(reports.size(), 3u);
    EXPECT_EQ(reports[reports.size() - 2].Field("report"), "game_finished");
    EXPECT_EQ(reports.back().Field("level"), "Fever Mode");
    scene.Play(6.5);
    EXPECT_EQ(MessagesShownSince(scene, tenthCut),
              (std::vector<std::string>{"Fever Mode!", "Tap to throw!", "Go!"}));
}

TEST_F(FeverTest, TapsThrowAtTheCharacterOnlyAfterGoAndNotThroughButtons) {
    game.ShowFeverMode();
    auto& state = scene.Get<GameFeverModeState>("Game");
    // During the messages a tap throws nothing.
    scene.Play(1.0);
    size_t before = Spawned();
    scene.Tap(field);
    scene.Frames(2);
    EXPECT_EQ(Spawned(), before);

    scene.PlayUntil([&] { return state.active; }, 10.0);
    // A tap on a button of the UI throws nothing.
    before = Spawned();
    scene.Tap(scene.ScreenOfUi("UI/HUD/UpgradesButton"));
    scene.Frames(1);
    EXPECT_EQ(Spawned(), before);
    scene.Play(0.5);
    UpgradesPopup::Instance()->Hide(true);
    game.ToggleGamePaused(false);

    // A tap on the field throws one, from under the pointer, aimed 2 above the character.
    before = Spawned();
    scene.Tap(field);
    scene.Frames(1);
    ASSERT_EQ(Spawned(), before + 1);
    ThrowableController& thrown = *cutting.Throwables().back();
    EXPECT_FALSE(thrown.targeting);
    const glm::vec3 aim = scene.Find("Player").GetTransform().Position() + glm::vec3(0, 2, 0);
    const glm::vec3 from = thrown.GetTransform().Position();
    const glm::vec3 velocity = thrown.Get<host::RigidBody>()->Velocity();
    EXPECT_NEAR(glm::length(velocity), GameFeverModeState::THROW_FORCE, 1e-3f);
    EXPECT_GT(glm::dot(glm::normalize(velocity), glm::normalize(aim - from)), 0.9999f);
    // Thrown from the pointer's point one unit in front of the camera.
    EXPECT_LT(glm::length(glm::vec2(scene.ScreenOf(from)) - field), 1.f);

    // While paused, taps throw nothing.
    game.ToggleGamePaused(true);
    before = Spawned();
    scene.Tap(field);
    scene.Frames(2);
    EXPECT_EQ(Spawned(), before);
}

// Taps at a player's pace (one every 0.18 to 0.28 s, the autoplay's) throw fruit that
// reaches the zone and is cut, and every cut pays: a tap must not hasten the removal of what
// it threw.
TEST_F(FeverTest, FruitThrownByQuickTapsReachesTheZoneAndIsCut) {
    game.ShowFeverMode();
    auto& state = scene.Get<GameFeverModeState>("Game");
    scene.PlayUntil([&] { return state.active; }, 10.0);
    ASSERT_TRUE(state.active);
    const double start = scene.Now();
    const glm::vec2 screen = host::GetInput(scene.Engine()).ScreenSize();
    const int gaps[] = {11, 14, 17};  // frames
    constexpr size_t kTaps = 16;
    for (size_t tap = 0; tap < kTaps; ++tap) {
        const float across = 0.3f + 0.1f * static_cast<float>(tap % 5);
        scene.Tap(screen * glm::vec2(across, tap % 2 ? 0.4f : 0.6f));
        scene.Frames(gaps[tap % 3]);
    }
    scene.Play(1.5);
    ASSERT_EQ(game.currentMode, GameMode::Fever);

    std::map<std::string, double> thrown;
    std::set<std::string> cuttable, cut;
    size_t removed = 0;
    for (const LoggedEvent& e : scene.Events()) {
        if (e.time < start) continue;
        const std::string id = e.Field("throwable");
        if (e.event == "spawn" && e.Field("thrower").empty()) thrown[id] = e.time;
        if (!thrown.count(id)) continue;
        if (e.event == "cuttable") cuttable.insert(id);
        if (e.event == "cut") cut.insert(id);
        if (e.event == "throwable_removed") {
            ++removed;
            EXPECT_NEAR(e.time - thrown[id], ThrowableController::REMOVE_AFTER_THROW,
                        1.5 * GameScene::kFrame)
                << "throwable " << id;
        }
    }
    ASSERT_EQ(thrown.size(), kTaps);
    EXPECT_GE(removed, 4u);
    for (const auto& [id, time] : thrown)
        EXPECT_TRUE(cuttable.count(id)) << "throwable " << id << " never reached the zone";
    // The attack clip's pace lets one fruit in a quick run fly through now and then.
    EXPECT_GE(cut.size(), kTaps * 3 / 4);
    // A coin takes 0.6 s to pay; the last tapped fruit was cut about a second ago.
    EXPECT_GE(scene.Count("coin_paid"), cut.size());
    EXPECT_EQ(scene.Problems(), std::vector<std::string>{});
}

// Fever lasts its duration (8 s) of unpaused time with the throwers on, then normal mode
// returns with the counter at 0 and the bar empty.
TEST_F(FeverTest, EndsAfterItsDurationOfUnpausedThrowerTime) {
    game.feverCounter = 10;
    scene.Frames(1);
    ASSERT_EQ(game.currentMode, GameMode::Fever);
    ASSERT_FLOAT_EQ(game.feverTimeout, 8.f);
    scene.PlayUntil([&] { return game.throwersActive; }, 10.0);
    const double throwersOn = scene.Now();
    scene.Play(3.0);
    game.ToggleGamePaused(true);
    scene.Play(1.5);
    EXPECT_NEAR(game.feverTime, 3.0, 2 * GameScene::kFrame);
    game.ToggleGamePaused(false);

    scene.PlayUntil([&] { return game.currentMode == GameMode::Normal; }, 20.0);
    EXPECT_NEAR(scene.Now() - throwersOn, 8.0 + 1.5, 2 * GameScene::kFrame);
    EXPECT_EQ(game.feverCounter, 0);
    EXPECT_LE(scene.Get<host::Image>("UI/HUD/FeverBar/Fill").FillAmount(), 0.f);
    EXPECT_EQ(scene.EventsNamed("mode_exit").back().Field("mode"), "fever");
    scene.Frames(1);
    EXPECT_FLOAT_EQ(scene.Get<host::Image>("UI/HUD/FeverBar/Fill").FillAmount(), 0.f);
}

}  // namespace
