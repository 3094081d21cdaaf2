/*
 * Makes mixers on demand and turns each one-shot into a record that is traced, passed to the
 * listener and, while records are kept, stored for frameOf and countOf to search.
 */
#include "engine/media/AudioSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"

namespace engine {

AudioMixer& AudioSystem::mixer(const std::string& name) {
    auto found = mixers_.find(name);
    if (found != mixers_.end()) return *found->second;
    auto made = std::make_unique<AudioMixer>(name);
    // The lambda captures this, so the AudioSystem must stay at its address while its mixers are
    // in use.
    made->setChangeListener([this](const std::string& parameter, float value) {
        log_->trace("mixer " + parameter + " " + numberText(value));
    });
    return *mixers_.emplace(name, std::move(made)).first->second;
}

void AudioSystem::playOneShot(const AudioClip& clip, const AudioMixer* output, float volumeScale) {
    PlayedSound sound{log_->frame(), clip.name, output ? output->name() : std::string(),
                      volumeScale, output ? output->totalGainDb() : 0.0f};
    log_->trace("sound " + clip.name);
    // The listener comes before the storing, which moves sound's strings away.
    if (listener_) listener_(sound);
    if (keepRecord_) played_.push_back(std::move(sound));
}

long AudioSystem::frameOf(std::string_view clip) const {
    // Plays are stored in order, so the first match is the earliest.
    for (const PlayedSound& sound : played_) {
        if (sound.clip == clip) return sound.frame;
    }
    return -1;
}

int AudioSystem::countOf(std::string_view clip) const {
    return static_cast<int>(std::count_if(played_.begin(), played_.end(),
                                          [&](const PlayedSound& s) { return s.clip == clip; }));
}

}  // namespace engine
