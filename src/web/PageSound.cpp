/*
 * Hands the synthesised clips to the page once, then turns each sound the audio system reports
 * into a page channel with a volume. The channels still ringing are remembered with their mixer,
 * so that followMixers can set their volume again after each frame. The listener holds a pointer
 * to this object, so the audio system must outlive it.
 */
#include "web/PageSound.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/media/AudioSystem.h"
#include "look/ToneSynth.h"
#include "web/PageImports.h"

namespace web {

namespace {

constexpr float silentDecibels = -80.0f;

float gainFromDecibels(float decibels) {
    // Written as a negation so that NaN is silent too. Above the floor, -20 dB gives 0.1 and 0 dB
    // gives 1; louder settings are capped at 1.
    if (!(decibels > silentDecibels)) return 0.0f;
    return std::min(std::pow(10.0f, decibels / 20.0f), 1.0f);
}

}  // namespace

PageSound::PageSound(engine::AudioSystem& audio) : audio_(audio) {
    for (const std::string_view name : engine::ToneSynth::clipNames()) {
        const std::vector<float> samples = engine::ToneSynth::clip(name);
        page_sound_clip(name.data(), static_cast<int>(name.size()), samples.data(),
                        static_cast<int>(samples.size()), engine::ToneSynth::sampleRate);
    }
    audio_.setKeepRecord(false);
    audio_.setPlayListener([this](const engine::PlayedSound& sound) { play(sound); });
}

PageSound::~PageSound() {
    // The listener captured this object and must not be called once it is gone.
    audio_.setPlayListener({});
}

void PageSound::play(const engine::PlayedSound& sound) {
    // The home screen's "ClickSound" is the same click.
    const std::string_view name =
        sound.clip == "ClickSound" ? std::string_view("clickSound") : std::string_view(sound.clip);
    const float volume = gainFromDecibels(sound.gainDb) * std::clamp(sound.volumeScale, 0.0f, 1.0f);
    if (volume <= 0.0f) return;
    const int channel = page_sound_play(name.data(), static_cast<int>(name.size()), volume);
    // A negative channel leaves nothing to follow. A channel number the page gives out again
    // replaces the entry of the earlier sound.
    if (channel >= 0) playing_[channel] = Playing{sound.mixer, sound.volumeScale};
}

void PageSound::followMixers() {
    for (auto at = playing_.begin(); at != playing_.end();) {
        if (!page_sound_playing(at->first)) {
            at = playing_.erase(at);
            continue;
        }
        // A sound without a mixer keeps the volume it started with.
        if (!at->second.mixer.empty()) {
            page_sound_volume(at->first,
                              gainFromDecibels(audio_.mixer(at->second.mixer).totalGainDb()) *
                                  at->second.volumeScale);
        }
        ++at;
    }
}

}  // namespace web
