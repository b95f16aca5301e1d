#pragma once

#include <span>
#include <string_view>

#include "app/sound/sound_cue.h"
#include "host/platform/event_log.h"

class SoundMixer;

// Which game event sounds like what: an attack swishes, a cut splats, a paid coin ticks, the
// start of fever plays a fanfare and a popup or a purchase clicks. Nothing is played while the
// player's sound switch is off.
class SoundCues {
  public:
    explicit SoundCues(SoundMixer& mixer) : mixer_(mixer) {}

    // The cue for an event; SoundCue::Count for a silent one.
    static SoundCue CueFor(std::string_view event, std::span<const host::EventField> fields);

    void OnEvent(std::string_view event, std::span<const host::EventField> fields);

  private:
    SoundMixer& mixer_;
};
