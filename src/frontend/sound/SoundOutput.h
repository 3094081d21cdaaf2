// An open audio device with the game's clips, as the sound module gives it to
// the sound player: mixing channels that each play one clip at a volume.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace frontend {

class SoundOutput {
public:
    virtual ~SoundOutput() = default;

    // Keeps the clip in `wav` (a WAV file in memory) under `name`; false
    // when it cannot be read.
    virtual bool addClip(const std::string& name, const std::vector<std::uint8_t>& wav) = 0;
    // Starts the clip `name` on a free channel at `volume` (0 to 1); the
    // channel, or -1 when none is free or there is no such clip.
    virtual int play(std::string_view name, float volume) = 0;
    virtual bool playing(int channel) const = 0;
    virtual void setVolume(int channel, float volume) = 0;
};

}  // namespace frontend
