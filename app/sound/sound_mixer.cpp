/*
 * Mixes short ready-made sounds into an output buffer, with requests handed over through a
 * lock-free ring. Play is the one writer of the ring and Mix the one reader, so each side may run
 * on its own single thread. Voices are changed only inside Mix, through Start, and need no lock.
 */
#include "app/sound/sound_mixer.h"

#include <algorithm>
#include <cmath>

#include "app/sound/sound_synth.h"

// Each cue is synthesized up front, so Mix never has to. Voices point into cues_, which must not
// change afterwards.
SoundMixer::SoundMixer(int sampleRate) : sampleRate_(sampleRate) {
    for (size_t i = 0; i < kSoundCueCount; ++i) {
        cues_[i] = SynthesizeCue(static_cast<SoundCue>(i), sampleRate);
    }
}

bool SoundMixer::Play(SoundCue cue, float gain) {
    if (cue == SoundCue::Count) return false;
    const uint32_t written = written_.load(std::memory_order_relaxed);
    // The counters only grow, and unsigned subtraction stays right when they wrap: written 2 and
    // read 4294967295 still give 3 waiting. A full ring refuses the request instead of waiting.
    if (written - read_.load(std::memory_order_acquire) >= kRequests) return false;
    requests_[written % kRequests] = {cue, gain};
    // Published only after the slot is filled; the release pairs with the acquire in Mix.
    written_.store(written + 1, std::memory_order_release);
    return true;
}

size_t SoundMixer::Pending() const {
    return written_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire);
}

size_t SoundMixer::Playing() const {
    return playing_.load(std::memory_order_relaxed);
}

void SoundMixer::Start(const Request& request) {
    // The comparison below reads chosen->samples, which is never null there: had voice 0 been
    // idle, the loop would have stopped at it.
    Voice* chosen = &voices_[0];
    for (Voice& voice : voices_) {
        if (voice.samples == nullptr) {
            chosen = &voice;
            break;
        }
        // With every voice busy, the one nearest its end makes room.
        if (voice.samples->size() - voice.at < chosen->samples->size() - chosen->at) {
            chosen = &voice;
        }
    }
    *chosen = {&cues_[static_cast<size_t>(request.cue)], 0, request.gain};
}

// Overwrites the whole buffer, with silence if nothing plays. The final curve keeps sums within -1
// to 1: a sum of 2.0 becomes tanh(1.4), about 0.89.
void SoundMixer::Mix(float* out, size_t frames, int channels) {
    const uint32_t written = written_.load(std::memory_order_acquire);
    uint32_t read = read_.load(std::memory_order_relaxed);
    for (; read != written; ++read) Start(requests_[read % kRequests]);
    // Slots are given back only once their requests are copied into voices, so Play cannot
    // overwrite one still being read.
    read_.store(read, std::memory_order_release);

    const auto width = static_cast<size_t>(channels);
    std::fill(out, out + frames * width, 0.f);
    uint32_t playing = 0;
    for (Voice& voice : voices_) {
        if (voice.samples == nullptr) continue;
        const std::vector<float>& samples = *voice.samples;
        // The last stretch of a sound may be shorter than the buffer; the rest keeps its zeros.
        const size_t count = std::min(frames, samples.size() - voice.at);
        for (size_t i = 0; i < count; ++i) {
            const float sample = samples[voice.at + i] * voice.gain;
            for (size_t c = 0; c < width; ++c) out[i * width + c] += sample;
        }
        voice.at += count;
        if (voice.at >= samples.size()) {
            voice.samples = nullptr;
        } else {
            ++playing;
        }
    }
    // Many sounds at once bend softly instead of clipping hard.
    for (size_t i = 0; i < frames * width; ++i) out[i] = std::tanh(out[i] * 0.7f);
    playing_.store(playing, std::memory_order_relaxed);
}
