#include "game/popups/settings_popup.h"

#include <gtest/gtest.h>

#include "feedback/haptics_manager.h"
#include "host/platform/preferences.h"
#include "host/platform/sound_switch.h"
#include "host/ui/label.h"
#include "tests/game/game_scene.h"

namespace {

using game_testing::GameScene;

// The settings popup's sound button flips the "sound" preference that the app's sounds obey.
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
