// What the two sound singletons share: their sound emitter, the sound switch's
// icons and effects mixer, and the mute flag read from the store at set-up.
#pragma once

#include "engine/core/Component.h"
#include "engine/media/AudioClip.h"

namespace engine {
class AudioMixer;
class SceneObject;
class SoundEmitter;
}  // namespace engine

class SoundSingleton : public engine::Component {
public:
    engine::AudioMixer* audioMixerEffects = nullptr;
    engine::SceneObject* SoundOn = nullptr;
    engine::SceneObject* SoundOff = nullptr;
    int muteEffects = 0;

    void setUp() override;
    // The sound switch pressed: the click, then the flag flipped and stored.
    void AudioEffectsMute();
    virtual void Click() = 0;

protected:
    void play(const engine::AudioClip& clip);

private:
    engine::SoundEmitter* source = nullptr;
};
