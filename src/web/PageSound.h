// The game's sound effects in the page: the clips synthesised here as on the
// desktop (frontend's ToneSynth, which needs no SDL) are handed to the page's
// WebAudio once, and each sound the runtime plays starts there at its mixer's
// volume; a mixer turned down (mute) turns down what is still ringing.
#pragma once

#include <map>
#include <string>

namespace engine {
class AudioSystem;
struct PlayedSound;
}  // namespace engine

namespace web {

class PageSound {
public:
    explicit PageSound(engine::AudioSystem& audio);
    ~PageSound();
    PageSound(const PageSound&) = delete;
    PageSound& operator=(const PageSound&) = delete;

    // Called after each frame: volumes follow their mixers.
    void followMixers();

private:
    struct Playing {
        std::string mixer;
        float volumeScale = 1.0f;
    };

    void play(const engine::PlayedSound& sound);

    engine::AudioSystem& audio_;
    // By the page's channel number.
    std::map<int, Playing> playing_;
};

}  // namespace web
