// The audio device through SDL_mixer: 16-bit stereo at the game's rate, the
// clips decoded once. Part of the sound module.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>

#include "frontend/sound/SoundOutput.h"

namespace frontend {

class MixerSoundOutput final : public SoundOutput {
public:
    // Opens the device; on failure isOpen() is false and error() says why.
    MixerSoundOutput(int sampleRate, int channels);
    ~MixerSoundOutput() override;
    MixerSoundOutput(const MixerSoundOutput&) = delete;
    MixerSoundOutput& operator=(const MixerSoundOutput&) = delete;

    bool isOpen() const { return open_; }
    const std::string& error() const { return error_; }

    bool addClip(const std::string& name, const std::vector<std::uint8_t>& wav) override;
    int play(std::string_view name, float volume) override;
    bool playing(int channel) const override;
    void setVolume(int channel, float volume) override;

private:
    struct ChunkRelease {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };
    using Chunk = std::unique_ptr<Mix_Chunk, ChunkRelease>;

    bool open_ = false;
    std::string error_;
    std::map<std::string, Chunk, std::less<>> clips_;
};

}  // namespace frontend
