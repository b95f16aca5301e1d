/*
 * Checks which SoundCue a game event maps to, and that the sound switch decides whether an event
 * reaches the mixer. The mapping is tested through CueFor alone, where SoundCue::Count means that
 * the event makes no sound. The switch is tested through OnEvent, with the mixer's count of
 * pending requests showing what was queued.
 */
#include "app/sound/sound_cues.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/sound/sound_mixer.h"
#include "host/platform/sound_switch.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(SoundCuesTest, GameEventsSoundAsThePlayerExpects) {
    struct Case {
        const char* event;
        std::vector<host::EventField> fields;
        SoundCue cue;
    };
    const std::vector<Case> cases = {
        {"attack", {{"type", "spin"}}, SoundCue::Slash},
        {"cut", {{"throwable", int64_t{3}}}, SoundCue::Cut},
        {"coin_paid", {{"amount", 5.0}, {"money", 25.0}}, SoundCue::CoinTick},
        {"mode_enter", {{"mode", "fever"}}, SoundCue::FeverFanfare},
        {"mode_enter", {{"mode", "normal"}}, SoundCue::Count},
        {"popup_show", {{"popup", "upgrades"}}, SoundCue::ButtonClick},
        {"upgrade", {{"upgrade", "throwers"}}, SoundCue::ButtonClick},
        {"save", {{"bytes", int64_t{300}}}, SoundCue::Count},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SoundCues::CueFor(c.event, c.fields), c.cue) << c.event;
    }
}

TEST(SoundCuesTest, WithTheSoundSwitchOffNothingIsQueuedAndOnWhenMissing) {
    testing_support::TempDataFolder folder;
    SoundMixer mixer(8000);
    SoundCues cues(mixer);
    const host::EventField fields[] = {{"throwable", int64_t{1}}};

    EXPECT_TRUE(host::SoundSwitch::IsOn());
    cues.OnEvent("cut", fields);
    // Nothing calls Mix in this test, so this request stays pending and the later count of 1
    // proves that neither event after it was queued.
    EXPECT_EQ(mixer.Pending(), 1u);

    host::SoundSwitch::SetOn(false);
    cues.OnEvent("cut", fields);
    cues.OnEvent("coin_paid", {});
    EXPECT_EQ(mixer.Pending(), 1u);
    // The fallback of -1 tells a stored 0 from a missing setting.
    EXPECT_EQ(host::Preferences::GetInt("sound", -1), 0);
}

}  // namespace
