/*
 * Opens the audio device, turns the ToneSynth clips into mixer chunks once, and plays them by
 * name. If the device cannot be opened, device_ stays null and both play and followMixers return
 * at once. For each sound it starts, play notes the mixer and volume scale under its channel, and
 * followMixers uses that note to work the volume out again while the sound lasts.
 */
#include "frontend/SoundPlayer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include "engine/AudioSystem.h"
#include "engine/Log.h"
#include "frontend/SdlHandles.h"
#include "frontend/ToneSynth.h"

namespace frontend {

namespace {

constexpr int channels = 16;

// Silences standard error while it lives: with no sound card, ALSA writes its
// own lines there before SDL reports the failure that we log once ourselves.
class QuietStandardError {
public:
    QuietStandardError() {
        std::fflush(stderr);
        // This copy keeps the real standard error reachable while its descriptor points at
        // /dev/null; the destructor restores it from here.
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

// Opens the device; the error text when it cannot.
std::optional<std::string> openDevice() {
    const QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::string(SDL_GetError());
    if (Mix_OpenAudio(ToneSynth::sampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        const std::string reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return reason;
    }
    return std::nullopt;
}

}  // namespace

struct SoundPlayer::Device {
    struct Playing {
        std::string mixer;
        float volumeScale = 1.0f;
    };

    std::map<std::string, ChunkHandle, std::less<>> clips;
    std::array<Playing, channels> playing;

    ~Device() {
        Mix_HaltChannel(-1);
        // The chunks go after playback has stopped but before the mixer closes, because SDL_mixer
        // must still be open when they are freed.
        clips.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

SoundPlayer::SoundPlayer(engine::Log& log) {
    if (const auto failure = openDevice()) {
        log.warning("no audio device (" + *failure + "): the game runs silent");
        return;
    }
    device_ = std::make_unique<Device>();
    Mix_AllocateChannels(channels);
    for (const std::string_view name : ToneSynth::clipNames()) {
        const std::vector<std::uint8_t> file = ToneSynth::wav(ToneSynth::clip(name));
        ChunkHandle chunk{
            Mix_LoadWAV_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1)};
        // A clip that fails to load is left out, and play then ignores its name.
        if (chunk) device_->clips.emplace(std::string(name), std::move(chunk));
    }
}

// Defined here because deleting the device needs the complete Device type.
SoundPlayer::~SoundPlayer() = default;

float SoundPlayer::gainFromDecibels(float decibels) {
    // Written as a negated comparison so that NaN also gives silence. Above the threshold, -20 dB
    // gives 0.1 and 0 dB gives 1, and positive gains are held at 1.
    if (!(decibels > silentDecibels)) return 0.0f;
    return std::min(std::pow(10.0f, decibels / 20.0f), 1.0f);
}

void SoundPlayer::play(const engine::PlayedSound& sound) {
    if (!device_) return;
    const std::string_view name =
        sound.clip == "ClickSound" ? std::string_view("clickSound") : std::string_view(sound.clip);
    const auto clip = device_->clips.find(name);
    if (clip == device_->clips.end()) return;
    const float volume = gainFromDecibels(sound.gainDb) * std::clamp(sound.volumeScale, 0.0f, 1.0f);
    // A sound that is silent at this moment is not started at all, so raising its mixer later does
    // not bring it in.
    if (volume <= 0.0f) return;
    // Channel -1 asks for the first free one; when all are busy the call returns -1 and the new
    // sound is dropped rather than cutting off another.
    const int channel = Mix_PlayChannel(-1, clip->second.get(), 0);
    if (channel < 0 || channel >= channels) return;
    Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    device_->playing[static_cast<std::size_t>(channel)] =
        Device::Playing{sound.mixer, sound.volumeScale};
}

void SoundPlayer::followMixers(engine::AudioSystem& audio) {
    if (!device_) return;
    for (int channel = 0; channel < channels; ++channel) {
        const Device::Playing& playing = device_->playing[static_cast<std::size_t>(channel)];
        // A sound without a mixer keeps the volume it started with, and notes left by finished
        // sounds are passed over.
        if (playing.mixer.empty() || !Mix_Playing(channel)) continue;
        const float volume =
            gainFromDecibels(audio.mixer(playing.mixer).totalGainDb()) * playing.volumeScale;
        Mix_Volume(channel,
                   static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    }
}

}  // namespace frontend
