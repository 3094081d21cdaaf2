/*
 * Sends the level's effects to the emitter that setUp finds on the same object, and leaves
 * reading, applying and toggling the mute state to SoundSwitch. Without an emitter, effects are
 * silent.
 */
#include "flow/AudioManager.h"

#include "engine/SceneObject.h"
#include "engine/SoundEmitter.h"
#include "flow/SoundSwitch.h"

void AudioManager::onDestroy() {
    if (instance == this) instance = nullptr;
}

void AudioManager::setUp() {
    source = object().getComponent<engine::SoundEmitter>();
    muteEffects = SoundSwitch::storedMute(runtime());
    SoundSwitch::apply(muteEffects, SoundOn, SoundOff, audioMixerEffects);
}

void AudioManager::AudioEffectsMute() {
    // Any other value leaves the switch as it is, without a click.
    if (muteEffects != 0 && muteEffects != 1) return;
    Click();
    muteEffects = SoundSwitch::toggle(runtime(), muteEffects, SoundOn, SoundOff, audioMixerEffects);
}

void AudioManager::play(const engine::AudioClip& clip) {
    if (source) source->playOneShot(clip, 1.0f);
}
