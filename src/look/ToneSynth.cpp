/*
 * Computes each clip sample by sample as floats and packs samples into WAV bytes. clip() picks a
 * recipe by name; the recipe fills a buffer from silence() with sine tones, noise or bell notes
 * shaped by envelopes, and passes it through finish(). Levels inside a recipe are therefore only
 * relative to each other, since finish() sets the final peak. Nothing is kept between calls, and
 * the noise restarts from a fixed seed, so a clip comes out the same each time.
 */
#include "look/ToneSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float rate = static_cast<float>(ToneSynth::sampleRate);

// The length is cut to whole samples: 1.0 second gives 44100.
std::vector<float> silence(float seconds) {
    return std::vector<float>(static_cast<std::size_t>(seconds * rate), 0.0f);
}

float timeOf(std::size_t sample) {
    return static_cast<float>(sample) / rate;
}

// A quick rise, then an exponential fall with time constant `decay`.
float envelope(float t, float attack, float decay) {
    if (t < 0.0f) return 0.0f;
    // An attack of zero starts at full level instead of dividing by zero.
    const float rise = attack > 0.0f ? std::min(t / attack, 1.0f) : 1.0f;
    return rise * std::exp(-t / decay);
}

// Repeatable white noise in -1..1.
class Noise {
public:
    float next() {
        // Unsigned arithmetic wraps modulo 2^32, which the generator relies on.
        state_ = state_ * 1664525u + 1013904223u;
        // Keeps the upper 24 bits, which a float holds exactly: 0 gives -1, 2^23 gives 0, and the
        // largest value stays just under 1.
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    std::uint32_t state_ = 0x2545F491u;
};

// Adds a note with a few partials (frequency ratios and levels) at `start`.
void addBell(std::vector<float>& out, float start, float frequency, float decay, float level,
             const std::vector<std::pair<float, float>>& partials) {
    // Adds into what is already there, so notes overlap and ring to the end of the buffer; a start
    // past the end adds nothing.
    const std::size_t first = static_cast<std::size_t>(start * rate);
    for (std::size_t i = first; i < out.size(); ++i) {
        const float t = timeOf(i - first);
        float value = 0.0f;
        for (const auto& [ratio, weight] : partials) {
            // Higher partials die sooner. Together with the envelope's own fall, ratio 1 fades at
            // 1.6 / decay and ratio 2 at 2.2 / decay.
            value += weight * std::sin(twoPi * frequency * ratio * t) *
                     std::exp(-t * ratio * 0.6f / decay);
        }
        out[i] += level * value * envelope(t, 0.004f, decay);
    }
}

// Lowest byte first: 44100 is 0xAC44, so four bytes come out as 44 AC 00 00.
void writeLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF));
}

}  // namespace

const std::vector<std::string_view>& ToneSynth::clipNames() {
    static const std::vector<std::string_view> names{
        "moveSound", "exitSound", "hitSound", "clickSound", "victorySound", "victoryPanelSound"};
    return names;
}

std::vector<float> ToneSynth::clip(std::string_view name) {
    if (name == "moveSound") return move();
    if (name == "exitSound") return exit();
    if (name == "hitSound") return hit();
    if (name == "clickSound" || name == "ClickSound") return click();
    if (name == "victorySound") return victory();
    if (name == "victoryPanelSound") return victoryPanel();
    return {};
}

// A soft wooden blip that drops a little in pitch.
std::vector<float> ToneSynth::move() {
    std::vector<float> out = silence(0.08f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        // The phase is summed step by step because the pitch changes; multiplying the current
        // frequency by `t` would bend it wrongly. It falls from 720 Hz towards 540 Hz.
        phase += twoPi * (540.0f + 180.0f * std::exp(-t / 0.02f)) / rate;
        out[i] = (std::sin(phase) + 0.25f * std::sin(2.0f * phase)) * envelope(t, 0.003f, 0.022f);
    }
    return finish(out, 0.5f);
}

// A rising whoosh: a sweep from low to high with a breath of noise.
std::vector<float> ToneSynth::exit() {
    std::vector<float> out = silence(0.45f);
    Noise noise;
    float phase = 0.0f;
    float airy = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        // The pitch grows by equal ratios in equal times, from 380 Hz to 380 * 3.4 = 1292 Hz at
        // the end.
        phase += twoPi * 380.0f * std::pow(3.4f, t / 0.45f) / rate;
        // A simple low-pass: each sample moves 8% of the way to the new noise value, which takes
        // off the hiss.
        airy += 0.08f * (noise.next() - airy);
        const float shape = std::sin(std::numbers::pi_v<float> * std::min(t / 0.45f, 1.0f));
        out[i] = (0.8f * std::sin(phase) + 1.6f * airy) * shape * std::min(t / 0.01f, 1.0f);
    }
    return finish(out, 0.45f);
}

// A dull bump with a buzz: a low, clipped tone and a short burst of noise.
std::vector<float> ToneSynth::hit() {
    std::vector<float> out = silence(0.22f);
    Noise noise;
    float phase = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        phase += twoPi * (90.0f + 60.0f * std::exp(-t / 0.04f)) / rate;
        // tanh flattens the wave's tops (tanh(3) is about 0.995), which adds the overtones heard
        // as a buzz.
        const float body = std::tanh(3.0f * std::sin(phase)) * envelope(t, 0.002f, 0.06f);
        const float burst = noise.next() * envelope(t, 0.0005f, 0.012f);
        out[i] = body + 0.6f * burst;
    }
    return finish(out, 0.55f);
}

// A short bright tick.
std::vector<float> ToneSynth::click() {
    std::vector<float> out = silence(0.04f);
    Noise noise;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        // The pitch is constant here, so the phase can come straight from `t`.
        out[i] = std::sin(twoPi * 2100.0f * t) * envelope(t, 0.0008f, 0.006f) +
                 0.4f * noise.next() * envelope(t, 0.0002f, 0.0015f);
    }
    return finish(out, 0.45f);
}

// A rising major arpeggio, the last note ringing longer.
std::vector<float> ToneSynth::victory() {
    std::vector<float> out = silence(1.2f);
    const std::vector<std::pair<float, float>> partials{{1.0f, 1.0f}, {2.0f, 0.3f}, {3.0f, 0.12f}};
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        // Notes start at 0, 0.11, 0.22 and 0.33 seconds; the last has 0.87 seconds left to ring.
        addBell(out, 0.11f * static_cast<float>(i), notes[i], last ? 0.45f : 0.2f,
                last ? 0.9f : 0.7f, partials);
    }
    return finish(out, 0.5f);
}

// A soft two-bell chime.
std::vector<float> ToneSynth::victoryPanel() {
    std::vector<float> out = silence(1.0f);
    // Ratios that are not whole numbers give the metallic colour of a bell.
    const std::vector<std::pair<float, float>> bell{{1.0f, 1.0f}, {2.76f, 0.35f}, {5.4f, 0.12f}};
    addBell(out, 0.0f, 987.77f, 0.35f, 0.8f, bell);
    addBell(out, 0.09f, 1318.51f, 0.4f, 0.7f, bell);
    return finish(out, 0.45f);
}

std::vector<float> ToneSynth::finish(std::vector<float> samples, float peak) {
    float loudest = 0.0f;
    for (const float sample : samples) loudest = std::max(loudest, std::abs(sample));
    // A silent clip gets a gain of 0 rather than a division by zero.
    const float gain = loudest > 0.0f ? peak / loudest : 0.0f;
    // 5 ms is 220 samples; a shorter clip fades over its whole length.
    const std::size_t fade = std::min(samples.size(), static_cast<std::size_t>(0.005f * rate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const std::size_t left = samples.size() - i;
        // The last sample has `left` 1 and is scaled by 1/220, so the clip ends near zero without
        // a click.
        const float tail = left < fade ? static_cast<float>(left) / static_cast<float>(fade) : 1.0f;
        samples[i] *= gain * tail;
    }
    return samples;
}

std::vector<std::uint8_t> ToneSynth::wav(const std::vector<float>& samples) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    const auto text = [&out](std::string_view four) {
        for (const char letter : four) out.push_back(static_cast<std::uint8_t>(letter));
    };
    text("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes minus 8 is 36.
    writeLittleEndian(out, 36 + dataBytes, 4);
    text("WAVE");
    text("fmt ");
    writeLittleEndian(out, 16, 4);
    writeLittleEndian(out, 1, 2);  // PCM
    writeLittleEndian(out, 1, 2);  // mono
    writeLittleEndian(out, sampleRate, 4);
    // Bytes per second, then bytes per sample frame (2) and bits per sample (16); the three must
    // agree.
    writeLittleEndian(out, sampleRate * 2, 4);
    writeLittleEndian(out, 2, 2);
    writeLittleEndian(out, 16, 2);
    text("data");
    writeLittleEndian(out, dataBytes, 4);
    for (const float sample : samples) {
        // Clamping first keeps the rounded value within -32767..32767, so the cast to 16 bits
        // cannot overflow.
        const auto value =
            static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
        writeLittleEndian(out, static_cast<std::uint16_t>(value), 2);
    }
    return out;
}

}  // namespace engine
