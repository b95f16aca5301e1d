#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace host {

// The feedback kinds a phone's haptics engine distinguishes, with their stable numbers.
enum class HapticFeedback : uint8_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
};
inline constexpr int kHapticFeedbackCount = 7;
std::string_view HapticFeedbackName(HapticFeedback kind);

// The device's haptics: one on/off flag, the seven feedback kinds, and plain vibrations.
// Nothing happens while the flag is off. On the desktop there is no motor: the device keeps a
// record of what was asked, and drives a game controller's rumble when the app has installed
// one (SetRumble). Each engine run starts with a fresh device (flag on, empty record), as a
// start of the program would. Main thread only.
namespace HapticsDevice {

bool Active();
void SetActive(bool active);

void Feedback(HapticFeedback kind);
// The device's standard vibration, and the plain one.
void DefaultVibration();
void Vibrate();

// What was asked while the flag was on, since the start or the last ResetRecord.
struct Record {
    std::array<uint32_t, kHapticFeedbackCount> feedback{};
    uint32_t defaultVibrations = 0;
    uint32_t vibrations = 0;

    uint32_t Count(HapticFeedback kind) const { return feedback[static_cast<size_t>(kind)]; }
    uint32_t Total() const;
};
const Record& GetRecord();
// The record and the flag, for the debug dump.
nlohmann::ordered_json Dump();
// Clears the record and puts the flag back to its start value (on).
void Reset();

// A motor: low- and high-frequency strength in [0, 1] for a number of milliseconds. The app
// installs one over SDL's game-controller rumble when a controller has it.
using Rumble = std::function<void(float low, float high, uint32_t milliseconds)>;
void SetRumble(Rumble rumble);

}  // namespace HapticsDevice
}  // namespace host
