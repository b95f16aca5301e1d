#pragma once

#include <vector>

#include "app/sound/sound_cue.h"

// Makes a cue's samples (mono, -1..1) at `sampleRate`: a swish of filtered noise for the slash,
// a low thump under a wet burst for the cut, two bright blips for a coin, a rising arpeggio for
// fever and a short tick for a button. The same every time (the noise has a fixed seed).
std::vector<float> SynthesizeCue(SoundCue cue, int sampleRate);
