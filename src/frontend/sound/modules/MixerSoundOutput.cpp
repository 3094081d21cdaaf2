/*
 * Plays clips through SDL_mixer. The constructor opens the audio subsystem and then the mixer, and
 * the destructor undoes both in reverse; clips are stored by name and started on whichever channel
 * is free.
 */
#include "frontend/sound/modules/MixerSoundOutput.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace frontend {

namespace {

// Silences standard error while it lives: with no sound card, ALSA writes its
// own lines there before SDL reports the failure that we log once ourselves.
class QuietStandardError {
public:
    QuietStandardError() {
        // Flushed first, so text already buffered still reaches the real standard error.
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int sink = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && sink >= 0) dup2(sink, STDERR_FILENO);
        if (sink >= 0) close(sink);
    }
    ~QuietStandardError() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

int mixerVolume(float volume) {
    // Scales 0 to 1 onto SDL_mixer's integer range, where 0.5 becomes 64 of 128.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

MixerSoundOutput::MixerSoundOutput(int sampleRate, int channels) {
    const QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = SDL_GetError();
        return;
    }
    if (Mix_OpenAudio(sampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        error_ = Mix_GetError();
        // The destructor skips an output that never opened, so the subsystem is released here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    Mix_AllocateChannels(channels);
}

MixerSoundOutput::~MixerSoundOutput() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    // Chunks must be freed while the mixer is open; left to member destruction, they would go
    // after Mix_CloseAudio.
    clips_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerSoundOutput::addClip(const std::string& name, const std::vector<std::uint8_t>& wav) {
    // The final 1 makes SDL_mixer close the stream, even when loading fails.
    Chunk chunk{Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1)};
    if (!chunk) return false;
    clips_.insert_or_assign(name, std::move(chunk));
    return true;
}

int MixerSoundOutput::play(std::string_view name, float volume) {
    const auto clip = clips_.find(name);
    if (clip == clips_.end()) return -1;
    const int channel = Mix_PlayChannel(-1, clip->second.get(), 0);
    // The channel is known only once the clip starts, and it would otherwise keep its previous
    // sound's volume.
    if (channel >= 0) Mix_Volume(channel, mixerVolume(volume));
    return channel;
}

bool MixerSoundOutput::playing(int channel) const {
    return Mix_Playing(channel) != 0;
}

void MixerSoundOutput::setVolume(int channel, float volume) {
    Mix_Volume(channel, mixerVolume(volume));
}

}  // namespace frontend
