// The sound module's entry: opens the audio device through SDL_mixer. The
// module (built with the game, see engine/core/ModuleLoader) answers it from the
// function named by entrySymbol; its name carries the interface's version.
#pragma once

#include <memory>
#include <string>

#include "frontend/sound/SoundOutput.h"

namespace frontend {

class SoundDevice {
public:
    static constexpr const char* moduleName = "snakegrid-sound";
    static constexpr const char* entrySymbol = "snakegrid_sound_device_v1";

    // The device with `channels` mixing channels, or nullptr with `error`
    // saying why there is none.
    virtual std::unique_ptr<SoundOutput> open(int sampleRate, int channels,
                                              std::string& error) const = 0;

protected:
    ~SoundDevice() = default;
};

}  // namespace frontend
