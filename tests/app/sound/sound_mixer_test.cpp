/*
 * Tests the synthesized cues by themselves, then the mixer that plays them. Play queues a request,
 * and Mix takes the queued requests, gives them voices and writes the samples. The tests call Mix
 * themselves in place of an audio thread, so the moment a request leaves the queue is exact.
 */
#include "app/sound/sound_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/sound/sound_synth.h"

namespace {

constexpr int kRate = 8000;  // low, so that the tests mix little

float Peak(const std::vector<float>& samples) {
    float peak = 0.f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

TEST(SoundSynthTest, EveryCueIsAShortAudibleSoundWithinRange) {
    for (size_t i = 0; i < kSoundCueCount; ++i) {
        const std::vector<float> samples = SynthesizeCue(static_cast<SoundCue>(i), kRate);
        SCOPED_TRACE(i);
        EXPECT_GT(samples.size(), static_cast<size_t>(kRate / 100));  // over 10 ms
        EXPECT_LT(samples.size(), static_cast<size_t>(kRate));        // under a second
        EXPECT_GT(Peak(samples), 0.1f);
        EXPECT_LE(Peak(samples), 1.f);
    }
}

TEST(SoundMixerTest, APlayedCueSoundsInBothChannelsForItsLengthThenStops) {
    SoundMixer mixer(kRate);
    const size_t length = SynthesizeCue(SoundCue::CoinTick, kRate).size();
    ASSERT_TRUE(mixer.Play(SoundCue::CoinTick));
    EXPECT_EQ(mixer.Pending(), 1u);

    // Samples are interleaved, so length frames in two channels need length * 2 floats, with frame
    // i at i * 2 and i * 2 + 1.
    std::vector<float> out(length * 2);
    mixer.Mix(out.data(), length, 2);
    EXPECT_EQ(mixer.Pending(), 0u);
    EXPECT_GT(Peak(out), 0.05f);
    for (size_t i = 0; i < length; ++i) ASSERT_EQ(out[i * 2], out[i * 2 + 1]);

    // Filling the buffer with ones shows that Mix overwrites it with silence once no voice is
    // left; had it added to the buffer, the peak would stay 1.
    std::fill(out.begin(), out.end(), 1.f);
    mixer.Mix(out.data(), length, 2);
    EXPECT_EQ(Peak(out), 0.f);
    EXPECT_EQ(mixer.Playing(), 0u);
}

TEST(SoundMixerTest, ManyCuesAtOnceStayWithinRangeAndUseAtMostEveryVoice) {
    SoundMixer mixer(kRate);
    // Eight more requests than there are voices, so the limit is really reached.
    for (size_t i = 0; i < SoundMixer::kVoices + 8; ++i) mixer.Play(SoundCue::Cut);
    std::vector<float> out(64);
    mixer.Mix(out.data(), 64, 1);
    EXPECT_EQ(mixer.Playing(), SoundMixer::kVoices);
    EXPECT_LE(Peak(out), 1.f);
}

TEST(SoundMixerTest, AFullRingDropsFurtherCuesUntilTheAudioThreadTakesThem) {
    SoundMixer mixer(kRate);
    for (size_t i = 0; i < SoundMixer::kRequests; ++i) ASSERT_TRUE(mixer.Play(SoundCue::Slash));
    EXPECT_FALSE(mixer.Play(SoundCue::Slash));
    float out[2];
    // Mixing a single frame is enough to free room in the ring.
    mixer.Mix(out, 1, 2);
    EXPECT_TRUE(mixer.Play(SoundCue::Slash));
}

}  // namespace
