/*
 * Checks the haptics device through its record of requests and through a rumble callback that
 * stands in for hardware. Requests made while the device is active are counted and passed to the
 * callback; those made while it is off leave no trace in either. The state belongs to an engine
 * run, so each test needs an engine before it uses the device.
 */
#include "host/platform/haptics_device.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "host/core/engine.h"

using host::HapticFeedback;
namespace HapticsDevice = host::HapticsDevice;

namespace {

TEST(HapticsDeviceTest, RecordsWhatWasAskedWhileOnAndDrivesTheRumble) {
    host::Engine engine;
    std::vector<std::tuple<float, float, uint32_t>> pulses;
    HapticsDevice::SetRumble(
        [&](float low, float high, uint32_t ms) { pulses.emplace_back(low, high, ms); });
    EXPECT_TRUE(HapticsDevice::Active());
    HapticsDevice::Feedback(HapticFeedback::LightImpact);
    HapticsDevice::Feedback(HapticFeedback::LightImpact);
    HapticsDevice::Feedback(HapticFeedback::Success);
    HapticsDevice::Vibrate();
    // From here on requests are dropped, not stored for later: HeavyImpact and the default
    // vibration stay at zero below.
    HapticsDevice::SetActive(false);
    HapticsDevice::Feedback(HapticFeedback::HeavyImpact);
    HapticsDevice::DefaultVibration();

    const HapticsDevice::Record& record = HapticsDevice::GetRecord();
    EXPECT_EQ(record.Count(HapticFeedback::LightImpact), 2u);
    EXPECT_EQ(record.Count(HapticFeedback::Success), 1u);
    EXPECT_EQ(record.Count(HapticFeedback::HeavyImpact), 0u);
    EXPECT_EQ(record.vibrations, 1u);
    EXPECT_EQ(record.defaultVibrations, 0u);
    // Two light impacts, one success and one vibration make four, matching the four pulses.
    EXPECT_EQ(record.Total(), 4u);
    ASSERT_EQ(pulses.size(), 4u);
    // A light tick is short and weaker than a heavy one would be.
    EXPECT_LT(std::get<2>(pulses[0]), 100u);
    EXPECT_GT(std::get<1>(pulses[0]), 0.f);

    const auto dump = HapticsDevice::Dump();
    EXPECT_EQ(dump["active"], false);
    EXPECT_EQ(dump["feedback"]["LightImpact"], 2);
    // The dump lists the plain vibration among the feedback kinds.
    EXPECT_EQ(dump["feedback"]["Vibrate"], 1);
    // The callback refers to the local pulses, so it is removed before that vector goes away.
    HapticsDevice::SetRumble(nullptr);
}

TEST(HapticsDeviceTest, EveryEngineRunStartsWithAFreshDevice) {
    {
        host::Engine first;
        HapticsDevice::SetActive(false);
        HapticsDevice::Feedback(HapticFeedback::Selection);
        HapticsDevice::SetActive(true);
        HapticsDevice::Feedback(HapticFeedback::Selection);
        EXPECT_EQ(HapticsDevice::GetRecord().Total(), 1u);
        // Leaves the first device switched off, so the check on the second engine fails if the
        // switch carries over.
        HapticsDevice::SetActive(false);
    }
    host::Engine second;
    EXPECT_TRUE(HapticsDevice::Active());
    EXPECT_EQ(HapticsDevice::GetRecord().Total(), 0u);
    EXPECT_EQ(host::HapticFeedbackName(HapticFeedback::MediumImpact), "MediumImpact");
}

}  // namespace
