// The game's six sound effects, made from tones and noise at start-up so no
// sound files ship: move, exit, hit, click, victory and the victory window.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class ToneSynth {
public:
    static constexpr int sampleRate = 44100;

    // The distinct clip names; "ClickSound" (the home screen's) sounds as "clickSound".
    static const std::vector<std::string_view>& clipNames();
    // Mono samples in -1..1 of the clip with this name; empty for an unknown name.
    static std::vector<float> clip(std::string_view name);
    // The samples as a 16-bit mono WAV file.
    static std::vector<std::uint8_t> wav(const std::vector<float>& samples);

private:
    static std::vector<float> move();
    static std::vector<float> exit();
    static std::vector<float> hit();
    static std::vector<float> click();
    static std::vector<float> victory();
    static std::vector<float> victoryPanel();
    // Scales the loudest sample to `peak` and fades the last milliseconds out.
    static std::vector<float> finish(std::vector<float> samples, float peak);
};

}  // namespace engine
