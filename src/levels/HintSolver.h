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
    // Positions one group of snakes may store while it is tried on its own;
    // all the groups of one position together may store four times as many.
    // A search with a big limit tries the groups that ran out once more, each
    // with a share of that limit (1 in groupShare), when its first search has
    // not settled the position: one it would walk for long is often shown
    // lost by a group.
    static constexpr std::size_t groupStateLimit = 4096;
    static constexpr std::size_t groupShare = 64;
    // The estimate: each snake's own bound, or the pairs' (PairSteps), which
    // sees snakes in each other's way at the cost of a small search for each
    // placement of a pair (of pairStateLimit positions at most).
    enum class Estimate { OwnSteps, Pairs };
    static constexpr std::size_t pairStateLimit = 8192;
    // The search for a shortest win first stops at firstTryStateLimit
    // positions, and runs to the whole limit only when nothing quicker (the
    // groups again, with more room, or the quick search below) has settled
    // the position.
    static constexpr std::size_t firstTryStateLimit = 150'000;
    // What a search that runs out does: give up, or look on for any win (a
    // win so found is not always a shortest one). Looking on, a quick search
    // for any win follows the first try, on the snakes' own bounds counted
    // quickWinWeight times, within quickWinStateLimit positions; and after the
    // whole search a last one on the search's estimate counted anyWinWeight
    // times, within anyWinStateLimit positions.
    enum class OutOfRoom { GiveUp, FindAnyWin };
    static constexpr int quickWinWeight = 5;
    static constexpr std::size_t quickWinStateLimit = 100'000;
    static constexpr int anyWinWeight = 3;
    static constexpr std::size_t anyWinStateLimit = 250'000;

    explicit HintSolver(std::size_t stateLimit, OutOfRoom outOfRoom = OutOfRoom::GiveUp,
                        Estimate estimate = Estimate::OwnSteps);

    // The whole search at once; HintSearch runs it in slices.
    SolveResult solve(const Level& level, engine::StopToken stop = {}) const;
    // True when some of the level's snakes, the others taken off the board,
    // cannot all get out: with more snakes in the way neither can they.
    static bool lostByGroup(const Level& level, std::size_t& states,
                            std::size_t groupLimit = groupStateLimit);

private:
    friend class HintSearch;

    std::size_t stateLimit;
    std::size_t groupLimit;
    OutOfRoom outOfRoom;
    Estimate estimate;
};

}  // namespace levels
