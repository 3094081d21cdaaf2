// The solver as hints use it from any position: a position that some of its
// snakes alone could not get out of is lost, which is quick to show even when
// the whole position has far too many follow-ups to walk through.
#pragma once

#include <cstddef>

#include "engine/core/StopToken.h"
#include "levels/Level.h"
#include "levels/SolveResult.h"

namespace levels {

class HintSolver {
public:
    // Positions one group of snakes may store while it is tried on its own, and
    // all the groups of one position together.
    static constexpr std::size_t groupStateLimit = 4096;
    static constexpr std::size_t groupsStateLimit = 16384;

    explicit HintSolver(std::size_t stateLimit);

    SolveResult solve(const Level& level, engine::StopToken stop = {}) const;
    // True when some of the level's snakes, the others taken off the board,
    // cannot all get out: with more snakes in the way neither can they.
    static bool lostByGroup(const Level& level, std::size_t& states);

private:
    std::size_t stateLimit;
};

}  // namespace levels
