/*
 * Turns a seed into a repeatable run of draws; the bounded draws and percentages all come from
 * next(), so adding or reordering calls changes what a seed produces.
 */
#include "levels/Random.h"

namespace levels {

Random::Random(std::uint64_t seed) : state(seed) {}

std::uint64_t Random::next() {
    state += 0x9E3779B97F4A7C15ull;
    std::uint64_t mixed = state;
    mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9ull;
    mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBull;
    return mixed ^ (mixed >> 31);
}

// Rejects the top sliver of draws so that every value is equally likely.
int Random::below(int bound) {
    const auto range = static_cast<std::uint64_t>(bound < 1 ? 1 : bound);
    // For bound 10 the limit is 2^64 - 6, so the six highest draws are redrawn and each remainder
    // keeps an equal share.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    std::uint64_t draw = next();
    while (draw >= limit) draw = next();
    return static_cast<int>(draw % range);
}

int Random::between(int low, int high) {
    return high <= low ? low : low + below(high - low + 1);
}

bool Random::chance(int percent) {
    return below(100) < percent;
}

}  // namespace levels
