#pragma once

#include <string>

namespace IdleFramework {

class UpgradeModifierController;

namespace Extensions {

// CurrentSpeed × time × multiplyer, in that order (a speed of 1 without an idle manager).
float ScaledTime(float time, float multiplyer);
// The modifier's CurrentModifier as the multiplyer; 1 without a modifier.
float ScaledTime(float time, const UpgradeModifierController* multiplyer);

// delay ÷ CurrentSpeed ÷ multiplyer, in that order; callers pass positive values.
float ScaledDelay(float delay, float multiplyer);
float ScaledDelay(float delay, const UpgradeModifierController* multiplyer);

// A money amount as the player reads it: "0", "7", ".5", "1234.57", "12.35K", "1M", "2.5B",
// up to the suffix "Qi". The separator is always "." whatever the machine's locale.
std::string FormatCoins(float number);

}  // namespace Extensions
}  // namespace IdleFramework
