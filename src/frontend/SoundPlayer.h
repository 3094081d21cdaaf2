// Plays the game's one-shots through SDL_mixer at the level of their mixer
// (decibels to a linear volume; -80 dB and below is silence). Without an audio
// device the game runs silent after one warning.
#pragma once

#include <memory>

namespace engine {
class AudioSystem;
class Log;
struct PlayedSound;
}  // namespace engine

namespace frontend {

class SoundPlayer {
public:
    static constexpr float silentDecibels = -80.0f;

    explicit SoundPlayer(engine::Log& log);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    bool available() const { return device_ != nullptr; }
    void play(const engine::PlayedSound& sound);
    // Sounds still playing follow their mixer when its level changes.
    void followMixers(engine::AudioSystem& audio);

    // 0 dB is 1; every -20 dB a tenth; -80 dB and below 0; never above 1.
    static float gainFromDecibels(float decibels);

private:
    struct Device;
    std::unique_ptr<Device> device_;
};

}  // namespace frontend
