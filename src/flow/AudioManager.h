// The level's sound singleton: plays every in-level effect and serves the
// level's sound switch.
#pragma once

#include "engine/AudioClip.h"
#include "engine/Component.h"

namespace engine {
class AudioMixer;
class SceneObject;
class SoundEmitter;
}  // namespace engine

class AudioManager : public engine::Component {
public:
    // The manager created last; null when none is registered, so callers test it first.
    static inline AudioManager* instance = nullptr;
    // This and the two switch objects go to SoundSwitch in setUp and at each toggle, so one
    // assigned after setUp takes effect at the next toggle.
    engine::AudioMixer* audioMixerEffects = nullptr;
    engine::SceneObject* SoundOn = nullptr;
    engine::SceneObject* SoundOff = nullptr;
    // setUp replaces this with the stored value.
    int muteEffects = 0;
    engine::AudioClip moveSound, exitSound, hitSound, clickSound, victorySound, victoryPanelSound;

    std::string_view typeName() const override { return "AudioManager"; }
    void onCreate() override { instance = this; }
    void onDestroy() override;
    void setUp() override;

    void Move() { play(moveSound); }
    void Exit() { play(exitSound); }
    void Hit() { play(hitSound); }
    void Click() { play(clickSound); }
    void Victory() { play(victorySound); }
    void VictoryPanel() { play(victoryPanelSound); }
    void AudioEffectsMute();

private:
    void play(const engine::AudioClip& clip);
    // Null before setUp, and after it when the object has no emitter.
    engine::SoundEmitter* source = nullptr;
};
