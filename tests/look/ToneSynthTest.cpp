/*
 * Checks the sound clips and the WAV encoder on sample vectors alone. The clip tests take their
 * names from clipNames(), build each clip and measure it with peakOf and likeness. The encoder
 * test feeds wav() five chosen samples and reads the bytes back at fixed offsets.
 */
#include "look/ToneSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace engine {
namespace {

float peakOf(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (const float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

// How alike two clips sound: the normalised correlation over their overlap.
float likeness(const std::vector<float>& a, const std::vector<float>& b) {
    const std::size_t length = std::min(a.size(), b.size());
    double both = 0.0, first = 0.0, second = 0.0;
    for (std::size_t i = 0; i < length; ++i) {
        both += a[i] * b[i];
        first += a[i] * a[i];
        second += b[i] * b[i];
    }
    // Dividing by the ratio of the lengths makes a difference in duration count as a difference in
    // sound: a clip that matches the first half of one twice as long scores 0.5, not 1. Both clips
    // must hold some sound, or the result is NaN and fails the comparison.
    const double lengths =
        static_cast<double>(std::max(a.size(), b.size())) / static_cast<double>(length);
    return static_cast<float>(std::abs(both) / std::sqrt(first * second) / lengths);
}

TEST(ToneSynth, EveryClipIsAudibleShortAndStartsAndEndsInSilence) {
    ASSERT_EQ(ToneSynth::clipNames().size(), 6u);
    for (const std::string_view name : ToneSynth::clipNames()) {
        const std::vector<float> clip = ToneSynth::clip(name);
        const float seconds = static_cast<float>(clip.size()) / ToneSynth::sampleRate;
        EXPECT_GE(seconds, 0.03f) << name;
        EXPECT_LE(seconds, 1.5f) << name;
        EXPECT_GT(peakOf(clip), 0.2f) << name;
        EXPECT_LE(peakOf(clip), 0.9f) << name;
        EXPECT_LT(std::abs(clip.front()), 0.05f) << name;
        EXPECT_LT(std::abs(clip.back()), 0.01f) << name;
    }
}

TEST(ToneSynth, TheSixClipsSoundDifferent) {
    const auto& names = ToneSynth::clipNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Starting at i + 1 skips a clip against itself, which would score 1, and takes each pair
        // once: 15 pairs for six names.
        for (std::size_t j = i + 1; j < names.size(); ++j) {
            EXPECT_LT(likeness(ToneSynth::clip(names[i]), ToneSynth::clip(names[j])), 0.5f)
                << names[i] << " and " << names[j];
        }
    }
}

TEST(ToneSynth, TheHomeScreensClickIsTheClickAndUnknownNamesAreSilent) {
    EXPECT_EQ(ToneSynth::clip("ClickSound"), ToneSynth::clip("clickSound"));
    EXPECT_TRUE(ToneSynth::clip("noSuchSound").empty());
}

TEST(ToneSynth, AWavFileHoldsTheSamplesAsSixteenBitMono) {
    const std::vector<float> samples{0.0f, 0.5f, -0.5f, 1.0f, -1.0f};
    const std::vector<std::uint8_t> file = ToneSynth::wav(samples);
    ASSERT_EQ(file.size(), 44u + 2 * samples.size());
    // Reads a little-endian number by starting at its last byte: 44 AC 00 00 becomes 0xAC44, which
    // is 44100.
    const auto field = [&file](std::size_t at, int bytes) {
        std::uint32_t value = 0;
        for (int i = bytes - 1; i >= 0; --i)
            value = (value << 8) | file[at + static_cast<std::size_t>(i)];
        return value;
    };
    EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(file.begin() + 8, file.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(field(4, 4), file.size() - 8);
    EXPECT_EQ(field(20, 2), 1u);  // PCM
    EXPECT_EQ(field(22, 2), 1u);  // one channel
    EXPECT_EQ(field(24, 4), 44100u);
    EXPECT_EQ(field(34, 2), 16u);
    EXPECT_EQ(field(40, 4), 2 * samples.size());
    // Sample i sits at 44 + 2 * i, so this is the 0.5: 0.5 * 32767 = 16383.5, rounded up rather
    // than cut off.
    EXPECT_EQ(static_cast<std::int16_t>(field(46, 2)), 16384);
    EXPECT_EQ(static_cast<std::int16_t>(field(50, 2)), 32767);
    EXPECT_EQ(static_cast<std::int16_t>(field(52, 2)), -32767);
}

}  // namespace
}  // namespace engine
