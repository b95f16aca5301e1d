/*
 * Turns game events into mixer requests: CueFor picks the cue from the event's name and fields
 * without touching any state, and OnEvent passes it on.
 */
#include "app/sound/sound_cues.h"

#include <string_view>
#include <variant>

#include "app/sound/sound_mixer.h"
#include "host/platform/sound_switch.h"

namespace {

// A field with the right key but no text is passed over, and the search goes on.
std::string_view TextOf(std::span<const host::EventField> fields, std::string_view key) {
    for (const host::EventField& field : fields) {
        if (field.key != key) continue;
        if (const auto* text = std::get_if<std::string_view>(&field.value)) return *text;
    }
    return {};
}

}  // namespace

SoundCue SoundCues::CueFor(std::string_view event, std::span<const host::EventField> fields) {
    if (event == "attack") return SoundCue::Slash;
    if (event == "cut") return SoundCue::Cut;
    if (event == "coin_paid") return SoundCue::CoinTick;
    // Entering another mode, such as "normal", matches nothing below and stays silent.
    if (event == "mode_enter" && TextOf(fields, "mode") == "fever") {
        return SoundCue::FeverFanfare;
    }
    if (event == "popup_show" || event == "popup_hide" || event == "upgrade") {
        return SoundCue::ButtonClick;
    }
    return SoundCue::Count;
}

void SoundCues::OnEvent(std::string_view event, std::span<const host::EventField> fields) {
    const SoundCue cue = CueFor(event, fields);
    // The switch is asked at each event, so turning it off silences the next one. Sounds already
    // started are not stopped here.
    if (cue == SoundCue::Count || !host::SoundSwitch::IsOn()) return;
    // Several cuts in one frame: each a little softer, so a big slice does not roar.
    mixer_.Play(cue, cue == SoundCue::Cut ? 0.7f : 1.f);
}
