// A small seeded random source (splitmix64) with its own bounded draws, so that a
// seed gives the same levels with every compiler and standard library.
#pragma once

#include <cstdint>

namespace levels {

class Random {
public:
    explicit Random(std::uint64_t seed);

    std::uint64_t next();
    // Uniform in [0, bound); bound must be at least 1.
    int below(int bound);
    // Uniform in [low, high].
    int between(int low, int high);
    // True with probability percent / 100.
    bool chance(int percent);

private:
    std::uint64_t state;
};

}  // namespace levels
