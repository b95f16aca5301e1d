/*
 * Opens an SDL audio device that pulls its samples from a SoundMixer through the Fill callback, on
 * SDL's own audio thread. The constructor ends either with device, mixer and cues all set or with
 * none of them, and device_ tells the two apart. FollowSwitch then only pauses and resumes the
 * device.
 */
#include "app/sound/audio_output.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/core/log.h"
#include "host/platform/sound_switch.h"

namespace {

// Whether anything could play sound here. ALSA prints its own complaints when asked to open a
// device on a machine with none (a server, a container), so such a machine is not asked.
bool MightHaveAudio() {
#ifdef __linux__
    namespace fs = std::filesystem;
    // A driver or sound server named in the environment may work without local hardware, so it is
    // worth trying.
    if (std::getenv("SDL_AUDIODRIVER") != nullptr || std::getenv("PULSE_SERVER") != nullptr) {
        return true;
    }
    // The error_code overloads of exists report a failure as false instead of throwing.
    std::error_code error;
    if (fs::exists("/dev/snd", error)) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        return fs::exists(fs::path(runtime) / "pulse/native", error) ||
               fs::exists(fs::path(runtime) / "pipewire-0", error);
    }
    return false;
#else
    return true;
#endif
}

void Fill(void* user, Uint8* stream, int bytes) {
    auto* mixer = static_cast<SoundMixer*>(user);
    // A frame is two floats, 8 bytes: a request for 4096 bytes is 512 frames.
    const auto frames = static_cast<size_t>(bytes) / (2 * sizeof(float));
    mixer->Mix(reinterpret_cast<float*>(stream), frames, 2);
}

}  // namespace

AudioOutput::AudioOutput() {
    if (!MightHaveAudio()) {
        host::Log::Info("No audio device: playing without sound.");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        host::Log::Info(std::string("No audio device: playing without sound (") + SDL_GetError() +
                        ").");
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 48000;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 512;  // about 10 ms: a cut sounds with the frame that shows it
    wanted.callback = Fill;
    // The mixer must exist before the device opens, because the callback receives its address.
    mixer_ = std::make_unique<SoundMixer>(wanted.freq);
    wanted.userdata = mixer_.get();
    SDL_AudioSpec got{};
    // The final 0 allows no deviation from the wanted format; SDL converts if the hardware
    // differs, so Fill can count on stereo floats. The device opens paused, as paused_ says.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (device_ == 0) {
        host::Log::Info(std::string("No audio device: playing without sound (") + SDL_GetError() +
                        ").");
        mixer_.reset();
        // Undone here because the destructor returns early without a device.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    cues_ = std::make_unique<SoundCues>(*mixer_);
    FollowSwitch();
}

AudioOutput::~AudioOutput() {
    if (device_ == 0) return;
    // Closing the device ends the callbacks, which must happen before the members, and with them
    // the mixer, are destroyed.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::FollowSwitch() {
    if (device_ == 0) return;
    const bool pause = !host::SoundSwitch::IsOn();
    if (pause == paused_) return;
    SDL_PauseAudioDevice(device_, pause ? 1 : 0);
    paused_ = pause;
}
