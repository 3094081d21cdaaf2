// The sound switch shared by both sound singletons: reads the stored mute
// flag, shows the matching icon and sets the effects mixer.
#pragma once

namespace engine {
class AudioMixer;
class Runtime;
class SceneObject;
}  // namespace engine

class SoundSwitch {
public:
    static constexpr float mutedDb = -80.0f;
    static constexpr float onDb = 0.0f;

    // The stored "Effects" flag truncated toward zero.
    static int storedMute(engine::Runtime& runtime);
    // Set-up: icons and mixer level for the stored flag.
    static void apply(int muteEffects, engine::SceneObject* soundOn, engine::SceneObject* soundOff,
                      engine::AudioMixer* mixer);
    // One press (after the click): flips a 0/1 flag, stores it and answers the
    // flag read back; any other value is left alone.
    static int toggle(engine::Runtime& runtime, int muteEffects, engine::SceneObject* soundOn,
                      engine::SceneObject* soundOff, engine::AudioMixer* mixer);
};
