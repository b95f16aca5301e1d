#pragma once

#include <cstddef>
#include <cstdint>

// The game's sounds, each made in code (see SynthesizeCue).
enum class SoundCue : uint8_t { Slash, Cut, CoinTick, FeverFanfare, ButtonClick, Count };

inline constexpr size_t kSoundCueCount = static_cast<size_t>(SoundCue::Count);
