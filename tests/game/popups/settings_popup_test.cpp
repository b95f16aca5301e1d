#include "game/popups/settings_popup.h"

#include <gtest/gtest.h>

#include "feedback/haptics_manager.h"
#include "game/game_manager.h"
#include "host/ui/label.h"
#include "tests/game/game_scene.h"

namespace {

using game_testing::GameScene;

// The settings popup opens from the HUD, pauses, and its button switches haptics; the label
// follows, also when haptics are switched elsewhere.
TEST(SettingsPopupTest, TheHapticsButtonFlipsHapticsAndItsLabelFollows) {
    GameScene scene;
    auto& label = scene.Get<host::Label>("UI/SettingsPopup/Panel/Haptics/Label");
    HapticsManager& haptics = *HapticsManager::Instance();
    ASSERT_TRUE(haptics.Active());
    EXPECT_EQ(label.Text(), "Haptics: On");

    scene.Tap(scene.ScreenOfUi("UI/HUD/SettingsButton"));
    scene.Frames(2);
    EXPECT_TRUE(SettingsPopup::Instance()->Visible());
    EXPECT_TRUE(scene.Get<GameManager>("Game").Paused());
    scene.Play(0.6);
    scene.Tap(scene.ScreenOfUi("UI/SettingsPopup/Panel/Haptics"));
    scene.Frames(2);
    EXPECT_FALSE(haptics.Active());
    EXPECT_EQ(label.Text(), "Haptics: Off");
    haptics.SetActive(true);
    EXPECT_EQ(label.Text(), "Haptics: On");
}

}  // namespace
