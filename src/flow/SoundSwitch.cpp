#include "flow/SoundSwitch.h"

#include "engine/AudioMixer.h"
#include "engine/PreferencesStore.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "flow/SavedProgress.h"

namespace {
void show(engine::SceneObject* object, bool visible) {
    if (object) object->setActive(visible);
}
void setLevel(engine::AudioMixer* mixer, float db) {
    if (mixer) mixer->setFloat("VolumeEffects", db);
}
}  // namespace

int SoundSwitch::storedMute(engine::Runtime& runtime) {
    return static_cast<int>(runtime.prefs().getFloat(SavedProgress::effects));
}

void SoundSwitch::apply(int muteEffects, engine::SceneObject* soundOn,
                        engine::SceneObject* soundOff, engine::AudioMixer* mixer) {
    const bool muted = muteEffects != 0;
    show(soundOff, muted);
    show(soundOn, !muted);
    setLevel(mixer, muted ? mutedDb : onDb);
}

int SoundSwitch::toggle(engine::Runtime& runtime, int muteEffects, engine::SceneObject* soundOn,
                        engine::SceneObject* soundOff, engine::AudioMixer* mixer) {
    if (muteEffects != 0 && muteEffects != 1) return muteEffects;
    const bool mute = muteEffects == 0;
    show(mute ? soundOn : soundOff, false);
    show(mute ? soundOff : soundOn, true);
    runtime.prefs().setFloat(SavedProgress::effects, mute ? 1.0f : 0.0f);
    setLevel(mixer, mute ? mutedDb : onDb);
    return storedMute(runtime);
}
