// Plays one-shot clips through a mixer group, overlapping whatever plays.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/media/AudioClip.h"

namespace engine {

class AudioMixer;

class SoundEmitter : public Component {
public:
    AudioMixer* output = nullptr;

    std::string_view typeName() const override { return "SoundEmitter"; }
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<SoundEmitter>(*this);
    }
    void playOneShot(const AudioClip& clip, float volumeScale = 1.0f);
};

}  // namespace engine
