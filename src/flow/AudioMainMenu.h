// The home screen's sound singleton: the menu click and the home screen's
// sound switch.
#pragma once

#include "engine/AudioClip.h"
#include "engine/Component.h"

namespace engine {
class AudioMixer;
class SceneObject;
class SoundEmitter;
}  // namespace engine

class AudioMainMenu : public engine::Component {
public:
    static inline AudioMainMenu* instance = nullptr;
    engine::AudioMixer* audioMixerEffects = nullptr;
    engine::SceneObject* SoundOn = nullptr;
    engine::SceneObject* SoundOff = nullptr;
    int muteEffects = 0;
    engine::AudioClip ClickSound;

    std::string_view typeName() const override { return "AudioMainMenu"; }
    void onCreate() override { instance = this; }
    void onDestroy() override;
    void setUp() override;

    void Click();
    void AudioEffectsMute();

private:
    engine::SoundEmitter* source = nullptr;
};
