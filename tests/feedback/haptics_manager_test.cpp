/*
 * Checks an on/off switch for vibration feedback that is kept in the preferences and gates calls
 * to the haptics device. Each test works in a temporary data folder, and a restart is played by
 * replacing the engine while the folder stays. A manager is fetched anew after each restart and
 * reads its stored state in Init; results are then checked in three places: the preference, the
 * count of announcements and the device's record.
 */
#include "feedback/haptics_manager.h"

#include <gtest/gtest.h>

#include <memory>

#include "host/core/engine.h"
#include "host/platform/haptics_device.h"
#include "host/platform/preferences.h"
#include "tests/support/temp_folder.h"

using host::HapticFeedback;
namespace HapticsDevice = host::HapticsDevice;

namespace {

// The folder is declared before the engine, so it is created first and destroyed last, and the
// engine has it for its whole life. The engine sits behind a pointer so that a restart can replace
// it.
struct HapticsManagerTest : ::testing::Test {
    testing_support::TempDataFolder folder;
    std::unique_ptr<host::Engine> engine = std::make_unique<host::Engine>();
    int toggles = 0;

    // Subscribes the fixture to the toggle event as well as returning the manager, so the tests
    // call it once per engine to count announcements.
    HapticsManager& Manager() {
        HapticsManager& manager = *HapticsManager::Instance();
        manager.OnToggle.Add(this, [this](host::Object* sender, const host::EventArgs&) {
            EXPECT_EQ(sender, HapticsManager::Instance());
            ++toggles;
        });
        return manager;
    }
    // A new start of the program on the same data folder.
    void Restart() {
        // The old engine goes before the preferences are reloaded, and the new one comes after, so
        // the next manager meets the reloaded values. References to the earlier manager must not
        // be used past this point.
        engine.reset();
        host::Preferences::Reload();
        engine = std::make_unique<host::Engine>();
    }
};

TEST_F(HapticsManagerTest, FirstStartIsOnAndStoresIt) {
    HapticsManager& haptics = Manager();
    haptics.Init();
    EXPECT_TRUE(haptics.Active());
    // The fallback of -1 tells a missing value apart from a stored 0.
    EXPECT_EQ(host::Preferences::GetInt("haptics", -1), 1);
    EXPECT_EQ(toggles, 1);
    haptics.Light();
    EXPECT_EQ(HapticsDevice::GetRecord().Count(HapticFeedback::LightImpact), 1u);
}

TEST_F(HapticsManagerTest, TheSwitchSurvivesARestart) {
    HapticsManager& haptics = Manager();
    haptics.Init();
    haptics.Toggle();
    EXPECT_EQ(host::Preferences::GetInt("haptics", -1), 0);
    Restart();
    HapticsManager& again = Manager();
    EXPECT_TRUE(again.Active());  // the device's own start value, before Init
    again.Init();
    EXPECT_FALSE(again.Active());
    again.Light();
    again.Heavy();
    again.Vibrate();
    // None of the three calls made while switched off may reach the device.
    EXPECT_EQ(HapticsDevice::GetRecord().Total(), 0u);
    again.Toggle();
    Restart();
    HapticsManager& third = Manager();
    third.Init();
    EXPECT_TRUE(third.Active());
}

TEST_F(HapticsManagerTest, AnyStoredValueButOneMeansOff) {
    for (int stored : {0, 2, -1}) {
        // Stored before the restart because the manager reads the value during Init; 2 and -1 must
        // then come back as 0.
        host::Preferences::SetInt("haptics", stored);
        Restart();
        HapticsManager& haptics = Manager();
        haptics.Init();
        EXPECT_FALSE(haptics.Active()) << stored;
        EXPECT_EQ(host::Preferences::GetInt("haptics", -1), 0) << stored;  // written back
    }
}

TEST_F(HapticsManagerTest, EveryToggleStoresAndAnnounces) {
    HapticsManager& haptics = Manager();
    haptics.Init();
    // Init announces once by itself, so the count is cleared to leave just the calls below.
    toggles = 0;
    haptics.Toggle();
    EXPECT_EQ(host::Preferences::GetInt("haptics", -1), 0);
    haptics.Toggle();
    EXPECT_EQ(host::Preferences::GetInt("haptics", -1), 1);
    EXPECT_TRUE(haptics.Active());
    haptics.SetActive(true);  // the same value: still stored and announced
    haptics.Toggle(true, false);
    // Two plain toggles, one SetActive with an unchanged value and one toggle with arguments make
    // four.
    EXPECT_EQ(toggles, 4);
}

TEST_F(HapticsManagerTest, EachCallIsItsKind) {
    HapticsManager& haptics = Manager();
    // No Init here: the device's start value is already on, so the calls get through.
    haptics.Selection();
    haptics.Success();
    haptics.Warning();
    haptics.Failure();
    haptics.Light();
    haptics.Medium();
    haptics.Heavy();
    haptics.Default();
    haptics.Vibrate();
    const auto& record = HapticsDevice::GetRecord();
    for (int kind = 0; kind < host::kHapticFeedbackCount; ++kind) {
        EXPECT_EQ(record.feedback[static_cast<size_t>(kind)], 1u) << kind;
    }
    // Default and plain vibrations have counters of their own, outside the indexed kinds.
    EXPECT_EQ(record.defaultVibrations, 1u);
    EXPECT_EQ(record.vibrations, 1u);
}

}  // namespace
