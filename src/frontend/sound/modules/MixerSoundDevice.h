// The sound module's entry object: SDL_mixer's device behind SoundDevice.
#pragma once

#include "frontend/sound/SoundDevice.h"

namespace frontend {

class MixerSoundDevice final : public SoundDevice {
public:
    std::unique_ptr<SoundOutput> open(int sampleRate, int channels,
                                      std::string& error) const override;
};

}  // namespace frontend
