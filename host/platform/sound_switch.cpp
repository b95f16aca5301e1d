#include "host/platform/sound_switch.h"

#include "host/platform/preferences.h"

namespace host::SoundSwitch {

bool IsOn() {
    return Preferences::GetInt(PREFERENCES_KEY, 1) != 0;
}

void SetOn(bool on) {
    // The store reports its own write failures; the switch changes for this run either way.
    Preferences::SetInt(PREFERENCES_KEY, on ? 1 : 0);
}

}  // namespace host::SoundSwitch
