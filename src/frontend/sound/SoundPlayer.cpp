/*
 * Loads the sound module, opens its device and hands it the synthesised clips, then plays
 * one-shots on its channels. Each started sound leaves its mixer and scale in playing_ under its
 * channel number, from which followMixers later works out the volume again.
 */
#include "frontend/sound/SoundPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/media/AudioSystem.h"
#include "frontend/sound/SoundDevice.h"
#include "look/ToneSynth.h"

namespace frontend {

SoundPlayer::SoundPlayer(engine::Log& log, std::filesystem::path moduleFolder)
    : modules_(std::move(moduleFolder)) {
    std::string why;
    const SoundDevice* device = modules_.find<SoundDevice>(why);
    if (device) output_ = device->open(engine::ToneSynth::sampleRate, channels, why);
    // A missing module and a device that fails to open both end here, with output_ null; play and
    // followMixers then do nothing.
    if (!output_) {
        log.warning("no audio device (" + why + "): the game runs silent");
        return;
    }
    for (const std::string_view name : engine::ToneSynth::clipNames())
        output_->addClip(std::string(name), engine::ToneSynth::wav(engine::ToneSynth::clip(name)));
}

SoundPlayer::~SoundPlayer() = default;

float SoundPlayer::gainFromDecibels(float decibels) {
    // Written as a negation so that NaN is silent too.
    if (!(decibels > silentDecibels)) return 0.0f;
    return std::min(std::pow(10.0f, decibels / 20.0f), 1.0f);
}

void SoundPlayer::play(const engine::PlayedSound& sound) {
    if (!output_) return;
    const std::string_view name =
        sound.clip == "ClickSound" ? std::string_view("clickSound") : std::string_view(sound.clip);
    const float volume = gainFromDecibels(sound.gainDb) * std::clamp(sound.volumeScale, 0.0f, 1.0f);
    // A silent sound takes no channel, so raising its mixer later does not bring it in.
    if (volume <= 0.0f) return;
    const int channel = output_->play(name, volume);
    if (channel < 0 || channel >= channels) return;
    playing_[static_cast<std::size_t>(channel)] = Playing{sound.mixer, sound.volumeScale};
}

void SoundPlayer::followMixers(engine::AudioSystem& audio) {
    if (!output_) return;
    for (int channel = 0; channel < channels; ++channel) {
        const Playing& playing = playing_[static_cast<std::size_t>(channel)];
        // Skips unused channels and finished sounds, whose entries stay until the channel is
        // reused.
        if (playing.mixer.empty() || !output_->playing(channel)) continue;
        const float volume =
            gainFromDecibels(audio.mixer(playing.mixer).totalGainDb()) * playing.volumeScale;
        output_->setVolume(channel, volume);
    }
}

}  // namespace frontend
