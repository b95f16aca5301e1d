/*
 * Drives the settings and upgrades popups in the full game scene and checks what they do to the
 * pause flag, to taps on the play field and to the haptics switch. Tests open a popup by tapping
 * its HUD button or by calling Show, then play on so that its fade can run. Only the animated show
 * and hide touch the pause flag.
 */
#include <gtest/gtest.h>

#include <string>

#include "economy/manager/idle_manager.h"
#include "feedback/haptics_manager.h"
#include "game/game_manager.h"
#include "game/popups/settings_popup.h"
#include "game/popups/upgrades_popup.h"
#include "host/platform/input.h"
#include "host/ui/gui_raycast.h"
#include "host/ui/label.h"
#include "tests/game/game_scene.h"

namespace {

using game_testing::GameScene;

// The popups of the real scene, opened and closed with the player's taps.
struct GamePopupsTest : ::testing::Test {
    GameScene scene;
    GameManager& game = scene.Get<GameManager>("Game");

    GamePopupsTest() { scene.Play(0.5); }

    // Down in one frame, up (the click) in the next.
    void TapUi(const std::string& path) {
        scene.Tap(scene.ScreenOfUi(path));
        scene.Frames(2);
    }
    glm::vec2 Middle() { return host::GetInput(scene.Engine()).ScreenSize() * 0.5f; }
};

struct GamePopupsSpeedTest : GamePopupsTest, ::testing::WithParamInterface<float> {};

// The pause starts with the show and lasts through the hide's fade, which runs on the tween
// clock: faster with the game's speed.
TEST_P(GamePopupsSpeedTest, TheSettingsPopupPausesFromItsShowUntilItsHideHasFaded) {
    const float speed = GetParam();
    scene.Get<IdleFramework::IdleManager>("Game").baseSpeedMultiplier = speed;
    // The fade's length in played seconds: at speed 3 it takes a third of FADE_DURATION.
    const double fade = SettingsPopup::FADE_DURATION / speed;

    TapUi("UI/HUD/SettingsButton");
    EXPECT_TRUE(game.Paused());
    EXPECT_TRUE(SettingsPopup::Instance()->Visible());
    scene.Play(fade + 0.1);
    EXPECT_TRUE(game.Paused());

    TapUi("UI/SettingsPopup/Panel/Close");
    EXPECT_FALSE(SettingsPopup::Instance()->Visible());
    // Stops just short of the fade's end, then steps 0.1 s across it, which pins the resume to a
    // narrow window at either speed.
    scene.Play(fade - 0.05);
    EXPECT_TRUE(game.Paused());
    scene.Play(0.1);
    EXPECT_FALSE(game.Paused());
    EXPECT_EQ(scene.Problems(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(GameSpeeds, GamePopupsSpeedTest, ::testing::Values(1.f, 3.f));

// The middle of the screen counts as GUI only while the popup is shown, so the same point is
// probed before, during and after.
TEST_F(GamePopupsTest, AShownPopupKeepsTapsOffThePlayField) {
    EXPECT_FALSE(host::GuiRaycast::PointOverGui(glm::vec3(Middle(), 0.f)));
    TapUi("UI/HUD/UpgradesButton");
    EXPECT_TRUE(UpgradesPopup::Instance()->Visible());
    EXPECT_TRUE(host::GuiRaycast::PointOverGui(glm::vec3(Middle(), 0.f)));
    scene.Play(1.0);
    TapUi("UI/UpgradesPopup/Panel/Close");
    scene.Play(1.0);
    EXPECT_FALSE(game.Paused());
    EXPECT_FALSE(host::GuiRaycast::PointOverGui(glm::vec3(Middle(), 0.f)));
}

TEST_F(GamePopupsTest, InstantShowsAndHidesNeitherPauseNorResume) {
    SettingsPopup::Instance()->Show(true);
    scene.Play(1.0);
    EXPECT_FALSE(game.Paused());
    SettingsPopup::Instance()->Hide(true);

    UpgradesPopup::Instance()->Show();
    scene.Play(1.0);
    UpgradesPopup::Instance()->Hide(true);
    scene.Play(1.0);
    // The animated show paused the game and the instant hide left it so; after such a hide the
    // caller has to resume the game itself.
    EXPECT_TRUE(game.Paused());
}

// Pauses are not counted: after two shows a single hide is enough to resume, even with the other
// popup still on the screen.
TEST_F(GamePopupsTest, HidingEitherPopupResumesTheGame) {
    UpgradesPopup::Instance()->Show();
    SettingsPopup::Instance()->Show();
    scene.Play(1.0);
    SettingsPopup::Instance()->Hide();
    scene.Play(1.0);
    EXPECT_TRUE(UpgradesPopup::Instance()->Visible());
    EXPECT_FALSE(game.Paused());  // one flag for both
}

TEST_F(GamePopupsTest, TheHapticsButtonFlipsHapticsAndItsLabelFollows) {
    const host::Label& label = scene.Get<host::Label>("UI/SettingsPopup/Panel/Haptics/Label");
    EXPECT_EQ(label.Text(), "Haptics: On");
    TapUi("UI/HUD/SettingsButton");
    scene.Play(1.0);
    TapUi("UI/SettingsPopup/Panel/Haptics");
    EXPECT_FALSE(HapticsManager::Instance()->Active());
    EXPECT_EQ(label.Text(), "Haptics: Off");
    // Switched elsewhere, the label follows too.
    HapticsManager::Instance()->Toggle();
    // No frame runs between the toggle and this check, so the label has to change within the call.
    EXPECT_EQ(label.Text(), "Haptics: On");
}

}  // namespace
