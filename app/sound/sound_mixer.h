#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/sound/sound_cue.h"

// Plays cues over each other. The main thread asks for a cue with Play; the audio thread mixes
// in Mix. Between them lies a fixed ring of requests with one writer and one reader, so the
// audio callback never allocates, never locks and never waits for the main thread.
class SoundMixer {
  public:
    static constexpr size_t kVoices = 16;
    static constexpr size_t kRequests = 64;

    // The samples of every cue, made before the audio device starts.
    explicit SoundMixer(int sampleRate);

    // Main thread. False when the ring is full (the cue is dropped; the ear will not miss it).
    bool Play(SoundCue cue, float gain = 1.f);
    // Requests not yet taken by the audio thread.
    size_t Pending() const;

    // Audio thread: fills `frames` frames of `channels` interleaved floats.
    void Mix(float* out, size_t frames, int channels);

    int SampleRate() const { return sampleRate_; }
    size_t Playing() const;

  private:
    struct Request {
        SoundCue cue;
        float gain;
    };
    struct Voice {
        const std::vector<float>* samples = nullptr;
        size_t at = 0;
        float gain = 0.f;
    };
    void Start(const Request& request);

    int sampleRate_;
    std::array<std::vector<float>, kSoundCueCount> cues_;
    std::array<Request, kRequests> requests_{};
    std::atomic<uint32_t> written_{0};
    std::atomic<uint32_t> read_{0};
    std::array<Voice, kVoices> voices_{};
    std::atomic<uint32_t> playing_{0};
};
