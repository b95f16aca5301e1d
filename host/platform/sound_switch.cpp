#include "host/platform/sound_switch.h"

#include "host/core/log.h"
#include "host/platform/preferences.h"

namespace host::SoundSwitch {

bool IsOn() {
    return Preferences::GetInt(PREFERENCES_KEY, 1) != 0;
}

void SetOn(bool on) {
    const std::string error = Preferences::SetInt(PREFERENCES_KEY, on ? 1 : 0);
    if (!error.empty()) Log::Warning("The sound switch was not stored: " + error);
}

}  // namespace host::SoundSwitch
