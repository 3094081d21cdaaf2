// Plays the game's one-shots at the level of their mixer (decibels to a
// linear volume; -80 dB and below is silence) through the sound module
// (SDL_mixer), opened with the player once the first frame is on screen.
// Without an audio device, or without the module, the game runs silent after
// one warning.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/ModuleLoader.h"
#include "frontend/sound/SoundOutput.h"

namespace engine {
class AudioSystem;
class Log;
struct PlayedSound;
}  // namespace engine

namespace frontend {

class SoundPlayer {
public:
    static constexpr float silentDecibels = -80.0f;
    static constexpr int channels = 16;

    // `moduleFolder` as for engine::ModuleLoader: empty finds the sound
    // module beside the game or in the build's folder.
    explicit SoundPlayer(engine::Log& log, std::filesystem::path moduleFolder = {});
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    bool available() const { return output_ != nullptr; }
    void play(const engine::PlayedSound& sound);
    // Sounds still playing follow their mixer when its level changes.
    void followMixers(engine::AudioSystem& audio);

    // 0 dB is 1; every -20 dB a tenth; -80 dB and below 0; never above 1.
    static float gainFromDecibels(float decibels);

private:
    struct Playing {
        std::string mixer;
        float volumeScale = 1.0f;
    };

    // Before the output, which is the module's.
    engine::ModuleLoader modules_;
    std::unique_ptr<SoundOutput> output_;
    std::array<Playing, channels> playing_;
};

}  // namespace frontend
