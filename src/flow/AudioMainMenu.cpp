/*
 * Plays the menu click and flips the sound switch through SoundSwitch. Clicks are silent until
 * setUp has found an emitter on the same object.
 */
#include "flow/AudioMainMenu.h"

#include "engine/SceneObject.h"
#include "engine/SoundEmitter.h"
#include "flow/SoundSwitch.h"

void AudioMainMenu::onDestroy() {
    // Another menu may have registered since, and its pointer must stay.
    if (instance == this) instance = nullptr;
}

void AudioMainMenu::setUp() {
    source = object().getComponent<engine::SoundEmitter>();
    muteEffects = SoundSwitch::storedMute(runtime());
    SoundSwitch::apply(muteEffects, SoundOn, SoundOff, audioMixerEffects);
}

void AudioMainMenu::Click() {
    if (source) source->playOneShot(ClickSound, 1.0f);
}

void AudioMainMenu::AudioEffectsMute() {
    if (muteEffects != 0 && muteEffects != 1) return;
    Click();
    muteEffects = SoundSwitch::toggle(runtime(), muteEffects, SoundOn, SoundOff, audioMixerEffects);
}
