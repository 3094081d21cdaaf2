#include "flow/SoundSwitch.h"

#include <cmath>
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AudioMixer.h"
#include "engine/store/PreferencesStore.h"
#include "flow/SavedProgress.h"

namespace {
void show(engine::SceneObject* object, bool visible) {
    if (object) object->setActive(visible);
}
void setLevel(engine::AudioMixer* mixer, float db) {
    if (mixer) mixer->setFloat("VolumeEffects", db);
}
}  // namespace

// Truncated toward zero. A value no int holds must not reach the cast: a
// NaN (SQLite keeps it as NULL) reads as muted, infinities and huge values
// as the nearest int, which leaves them muted too.
int SoundSwitch::storedMute(engine::Runtime& runtime) {
    const float stored = runtime.prefs().getFloat(SavedProgress::effects);
    if (std::isnan(stored)) return 1;
    constexpr float limit = 2147483648.0f;  // 2^31
    if (stored >= limit) return std::numeric_limits<int>::max();
    if (stored < -limit) return std::numeric_limits<int>::min();
    return static_cast<int>(stored);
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
