// The knobs of the level generator: the board, the snakes, and the difficulty a
// level must reach (par, detour, dead ends, branching) to be accepted.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "levels/Side.h"

namespace levels {

struct GeneratorOptions {
    int width = 6;
    int height = 8;
    int holes = 0;
    int exitLeftCells = 0;
    std::optional<Side> exitSide;

    int snakes = 2;
    int minLength = 3;
    int maxLength = 6;

    int minPar = 1;
    int maxPar = 1000;
    // Steps beyond the sum of the snakes' own distances to the exit: waiting,
    // making room and going round.
    int minDetour = 0;
    // Share of reachable positions that can no longer be won (0..1); asking for
    // any makes the generator walk the whole position space of each candidate.
    double minDeadEndShare = 0;
    // Mean number of steps a position offers.
    double minBranching = 0;

    int hands = 0;
    std::string title;

    // Fresh starts, and the changes tried on each start to make it harder.
    int attempts = 20;
    int climbSteps = 400;
    std::size_t solverLimit = 200'000;
    std::size_t explorerLimit = 300'000;
};

}  // namespace levels
