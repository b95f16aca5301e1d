#pragma once

namespace host {

// The player's sound switch, kept in the preferences store next to haptics ("sound": 1 on,
// 0 off, on when missing). The app's sound player reads it before every sound; a settings
// toggle writes it.
namespace SoundSwitch {

inline constexpr const char* PREFERENCES_KEY = "sound";

bool IsOn();
void SetOn(bool on);

}  // namespace SoundSwitch
}  // namespace host
