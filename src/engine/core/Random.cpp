#include "engine/core/Random.h"

namespace engine {

namespace {

std::uint64_t splitMix64(std::uint64_t& state) {
    state += 0x9e3779b97f4a7c15ULL;
    std::uint64_t mixed = state;
    mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9ULL;
    mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111ebULL;
    return mixed ^ (mixed >> 31);
}

constexpr std::uint64_t rotateLeft(std::uint64_t bits, int count) {
    return (bits << count) | (bits >> (64 - count));
}

}  // namespace

// splitmix64 maps only one counter value to zero, so the state is never all zero.
Random::Random(std::uint64_t seed) {
    for (std::uint64_t& word : state_) word = splitMix64(seed);
}

std::uint64_t Random::nextBits() {
    const std::uint64_t result = rotateLeft(state_[1] * 5, 7) * 9;
    const std::uint64_t shifted = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= shifted;
    state_[3] = rotateLeft(state_[3], 45);
    return result;
}

// Rejection sampling: draws below 2^64 mod span are thrown away, so every value
// of the span is hit by the same number of 64-bit draws.
int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    const std::uint64_t threshold = (0 - span) % span;
    std::uint64_t draw = nextBits();
    while (draw < threshold) draw = nextBits();
    return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(draw % span));
}

float Random::value() {
    constexpr float step = 1.0f / 16777216.0f;  // 2^-24
    return static_cast<float>(nextBits() >> 40) * step;
}

}  // namespace engine
