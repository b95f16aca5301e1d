#include "game/popups/settings_popup.h"

#include <gtest/gtest.h>

#include "feedback/haptics_manager.h"
#include "game/game_manager.h"
#include "host/platform/preferences.h"
#include "host/platform/sound_switch.h"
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

namespace {

// Beside it, the sound button flips the "sound" preference that the app's sounds obey.
TEST(SettingsPopupTest, TheSoundButtonFlipsTheStoredSoundSwitch) {
    GameScene scene;
    auto& label = scene.Get<host::Label>("UI/SettingsPopup/Panel/Sound/Label");
    ASSERT_TRUE(host::SoundSwitch::IsOn());
    EXPECT_EQ(label.Text(), "Sound: On");

    scene.Tap(scene.ScreenOfUi("UI/HUD/SettingsButton"));
    scene.Play(0.6);
    scene.Tap(scene.ScreenOfUi("UI/SettingsPopup/Panel/Sound"));
    scene.Frames(2);
    EXPECT_FALSE(host::SoundSwitch::IsOn());
    EXPECT_EQ(host::Preferences::GetInt("sound", -1), 0);
    EXPECT_EQ(label.Text(), "Sound: Off");
    EXPECT_TRUE(HapticsManager::Instance()->Active());  // the other switch stays
}

}  // namespace
