// Seeded random numbers: xoshiro256** seeded through splitmix64, with our own
// reductions so that a seed gives the same numbers on every platform and library.
#pragma once

#include <array>
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed);

    // A uniform integer from lo (included) to hi (excluded); lo when hi <= lo.
    int range(int lo, int hi);
    // A uniform float in [0, 1), in steps of 2^-24.
    float value();
    // The next raw 64 bits of the generator.
    std::uint64_t nextBits();

private:
    std::array<std::uint64_t, 4> state_;
};

}  // namespace engine
