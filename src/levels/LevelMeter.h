// Measures a level's LevelStats: solves it, solves each snake alone for the detour,
// and walks its position space (or searches from single positions) for lost ones.
#pragma once

#include <cstddef>

#include "levels/Level.h"
#include "levels/LevelStats.h"
#include "levels/SolveResult.h"

namespace levels {

class LevelMeter {
public:
    static constexpr std::size_t defaultPositionLimit = 200'000;
    static constexpr int randomWalks = 200;
    static constexpr int randomWalkSteps = 10;

    explicit LevelMeter(std::size_t positionLimit = defaultPositionLimit);

    LevelStats measure(const Level& level) const;
    // Par minus the sum of each snake's own par with the others taken off.
    static int detourOf(const Level& level, int par);
    // The steps one snake needs alone on the board, or -1 when it cannot leave.
    static int soloPar(const Level& level, std::size_t snake);

private:
    void measureSpace(const Level& level, const SolveResult& solution, LevelStats& stats) const;

    std::size_t positionLimit;
};

}  // namespace levels
