/*
 * Finds the emitter and applies the stored mute flag at set-up; later presses update that flag
 * through SoundSwitch.
 */
#include "flow/SoundSingleton.h"

#include "engine/core/SceneObject.h"
#include "engine/media/SoundEmitter.h"
#include "flow/SoundSwitch.h"

void SoundSingleton::setUp() {
    source = object().getComponent<engine::SoundEmitter>();
    muteEffects = SoundSwitch::storedMute(runtime());
    SoundSwitch::apply(muteEffects, SoundOn, SoundOff, audioMixerEffects);
}

void SoundSingleton::AudioEffectsMute() {
    // Checked before the click, so a flag other than 0 or 1 makes the press do nothing at all.
    if (muteEffects != 0 && muteEffects != 1) return;
    Click();
    muteEffects = SoundSwitch::toggle(runtime(), muteEffects, SoundOn, SoundOff, audioMixerEffects);
}

void SoundSingleton::play(const engine::AudioClip& clip) {
    if (source) source->playOneShot(clip, 1.0f);
}
