// Plays one-shot clips through a mixer group, overlapping whatever plays.
#pragma once

#include "engine/AudioClip.h"
#include "engine/Component.h"

namespace engine {

class AudioMixer;

class SoundEmitter : public Component {
public:
    AudioMixer* output = nullptr;

    std::string_view typeName() const override { return "SoundEmitter"; }
    void playOneShot(const AudioClip& clip, float volumeScale = 1.0f);
};

}  // namespace engine
