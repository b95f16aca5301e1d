#pragma once

#include <memory>

#include "app/sound/sound_cues.h"
#include "app/sound/sound_mixer.h"

// The sound of a windowed run: an SDL audio device fed by the mixer, and the cues that the
// game's events start. Without an audio device the game plays silently, after one
// information line.
class AudioOutput {
  public:
    AudioOutput();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool Open() const { return device_ != 0; }
    // Null when there is no device.
    SoundCues* Cues() { return cues_.get(); }
    // Pauses the device while the switch is off, so that nothing at all reaches it.
    void FollowSwitch();

  private:
    uint32_t device_ = 0;
    bool paused_ = true;
    std::unique_ptr<SoundMixer> mixer_;
    std::unique_ptr<SoundCues> cues_;
};
