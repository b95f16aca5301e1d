#pragma once

#include "host/core/event.h"
#include "host/core/singleton.h"

// The game's one entry point to the haptics device: the player's switch, kept in the
// preferences store ("haptics": 1 on, 0 off, on when missing), and the feedback calls.
class HapticsManager : public host::Singleton<HapticsManager> {
    HOST_TYPE(HapticsManager, host::Singleton<HapticsManager>)
  public:
    static constexpr const char* PREFERENCES_KEY = "haptics";

    // Raised after every change of the switch, with the manager as sender.
    host::Event<> OnToggle;

    // Restores the stored switch and writes it back.
    void Init();

    bool Active() const;
    void SetActive(bool active) { Toggle(active, false); }
    void Toggle() { Toggle(!Active(), false); }
    // Stores the switch, sets the device's flag and raises OnToggle (whatever `notify` says).
    void Toggle(bool active, bool notify);

    // The device does nothing for these while its flag is off.
    void Selection();
    void Success();
    void Warning();
    void Failure();
    void Light();
    void Medium();
    void Heavy();
    void Default();
    void Vibrate();
};
