/*
 * Computes a cue's samples from arithmetic alone, with no files and no state kept between calls.
 * SynthesizeCue picks one generator by cue; the generator sizes its buffer as seconds times rate,
 * walks it sample by sample with t in seconds, and shapes tones or noise with Envelope. Generators
 * may overshoot the range where notes or gains add up, so SynthesizeCue clamps the finished buffer
 * in one place.
 */
#include "app/sound/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

constexpr float kTau = 2.f * std::numbers::pi_v<float>;

// A small deterministic noise source.
struct Noise {
    // Must not be zero: shifts and xors of zero stay zero, and Next would return -1 forever.
    uint32_t state = 0x9e3779b9u;
    // Three xorshift steps, then a scale by 2^31: the 32-bit state spans 0 to 2^32, so the result
    // spans -1 to 1.
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.f - 1.f;
    }
};

// Rises over `attack` seconds, then falls exponentially with time constant `decay`.
float Envelope(float t, float attack, float decay) {
    // Both branches meet at 1 when t equals attack. With attack 0.03 and decay 0.06, t = 0.015
    // gives 0.5 and t = 0.09 gives exp(-1), about 0.37. An attack of 0 skips this division for any
    // t from 0 up.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Two chained one-pole low-pass filters run over the noise, and their difference is the band that
// is heard. The cutoff falls from 5400 Hz at the start to about 1090 Hz at 0.22 s.
std::vector<float> Slash(int rate) {
    std::vector<float> out(static_cast<size_t>(0.22f * rate));
    Noise noise;
    float low = 0.f;
    float lower = 0.f;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        // A band of noise whose centre sweeps down: the air the blade pushes aside.
        const float cutoff = 5000.f * std::exp(-t * 9.f) + 400.f;
        // The exponential form keeps k between 0 and 1 for any positive cutoff, so the filter
        // cannot overshoot. At 48000 Hz and a cutoff of 5400, k is about 0.51.
        const float k = 1.f - std::exp(-kTau * cutoff / rate);
        low += k * (noise.Next() - low);
        // Follows the value of low just computed, at 35% of its speed. Subtracting it below takes
        // out the slow part of the noise.
        lower += k * 0.35f * (low - lower);
        out[i] = (low - lower) * 2.2f * Envelope(t, 0.03f, 0.06f);
    }
    return out;
}

std::vector<float> Cut(int rate) {
    std::vector<float> out(static_cast<size_t>(0.25f * rate));
    Noise noise;
    float phase = 0.f;
    float wet = 0.f;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        const float pitch = 55.f + 160.f * std::exp(-t * 28.f);
        // The phase is summed step by step because the pitch falls from 215 towards 55 Hz;
        // sin(kTau * pitch * t) would apply each new pitch to all the time already past and bend
        // the tone wrongly.
        phase += kTau * pitch / rate;
        const float thump = std::sin(phase) * Envelope(t, 0.002f, 0.07f);
        // A fixed coefficient, so this filter's cutoff in hertz moves with the sample rate, unlike
        // the one in Slash.
        wet += 0.25f * (noise.Next() - wet);
        // The last factor swings between 0 and 2 about 67 times a second (420 radians), which
        // makes the splash flutter.
        const float splash = wet * Envelope(t, 0.004f, 0.035f) * (1.f + std::sin(t * 420.f));
        out[i] = thump * 0.8f + splash * 0.9f;
    }
    return out;
}

// Each note is a start in seconds and a frequency in hertz, and rings from its start to the end of
// the buffer over the notes before it. A note that starts at or after `length` adds nothing.
std::vector<float> Blips(int rate, std::initializer_list<std::pair<float, float>> notes,
                         float length, float decay, bool square) {
    std::vector<float> out(static_cast<size_t>(length * rate), 0.f);
    for (const auto& [start, frequency] : notes) {
        // The cast rounds down, so t can begin just below zero: 0.045 s at 44100 Hz is sample
        // 1984.5, and sample 1984 gives t of about -0.00001. Envelope's rise turns that into a
        // factor near zero.
        for (size_t i = static_cast<size_t>(start * rate); i < out.size(); ++i) {
            const float t = static_cast<float>(i) / rate - start;
            const float x = kTau * frequency * t;
            // Odd harmonics make it brassy; one sine is a clean bell.
            const float wave =
                square ? std::sin(x) + std::sin(3 * x) / 3.f + std::sin(5 * x) / 5.f : std::sin(x);
            // Added, not assigned, since earlier notes may still sound here; this is why the
            // buffer starts at zero.
            out[i] += wave * Envelope(t, 0.004f, decay) * 0.5f;
        }
    }
    return out;
}

// The weights 0.6 and 0.25 sum to 0.85, so the click stays in range by itself. By 0.04 s the
// envelope is below 1%, so the end of the buffer is no audible cut.
std::vector<float> Click(int rate) {
    std::vector<float> out(static_cast<size_t>(0.04f * rate));
    Noise noise;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        out[i] = (std::sin(kTau * 1800.f * t) * 0.6f + noise.Next() * 0.25f) *
                 Envelope(t, 0.0005f, 0.008f);
    }
    return out;
}

}  // namespace

std::vector<float> SynthesizeCue(SoundCue cue, int sampleRate) {
    std::vector<float> samples;
    switch (cue) {
        case SoundCue::Slash:
            samples = Slash(sampleRate);
            break;
        case SoundCue::Cut:
            samples = Cut(sampleRate);
            break;
        case SoundCue::CoinTick:
            // The second note comes 45 ms after the first at about 1.5 times its frequency, a
            // fifth higher.
            samples = Blips(sampleRate, {{0.f, 1318.5f}, {0.045f, 1975.5f}}, 0.2f, 0.04f, false);
            break;
        case SoundCue::FeverFanfare:
            // Notes enter 90 ms apart and decay slowly enough to overlap; the last is an octave
            // above the first.
            samples = Blips(sampleRate,
                            {{0.f, 523.3f}, {0.09f, 659.3f}, {0.18f, 784.f}, {0.27f, 1046.5f}},
                            0.8f, 0.16f, true);
            break;
        case SoundCue::ButtonClick:
            samples = Click(sampleRate);
            break;
        // Not a sound: the result stays empty.
        case SoundCue::Count:
            break;
    }
    for (float& sample : samples) sample = std::clamp(sample, -1.f, 1.f);
    return samples;
}
