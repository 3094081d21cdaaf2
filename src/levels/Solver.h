// Finds a shortest winning sequence of steps for a level under the game's rules,
// within a limit on the positions it may store.
#pragma once

#include <cstddef>

#include "engine/core/StopToken.h"
#include "levels/Level.h"
#include "levels/SolveResult.h"

namespace levels {

class PairSteps;

class Solver {
public:
    static constexpr std::size_t defaultStateLimit = 2'000'000;

    explicit Solver(std::size_t stateLimit = defaultStateLimit);
    // A solver that counts its estimate `weight` times (see BestFirstSearch):
    // quicker to a win on a big search, which then need not be shortest.
    Solver(std::size_t stateLimit, int weight);

    // A level without snakes has nothing to win: it is reported solved with par 0.
    SolveResult solve(const Level& level) const;
    // As solve(level); a stop asked for through `stop` ends the search at once,
    // reported as if it had reached its limit.
    SolveResult solve(const Level& level, engine::StopToken stop) const;
    // As solve(level, stop) with the pairs' estimate, made from `level`; the
    // positions the pairs stored are counted in the result's.
    SolveResult solve(const Level& level, engine::StopToken stop, PairSteps& pairs) const;

private:
    SolveResult search(const Level& level, engine::StopToken stop, PairSteps* pairs) const;

    std::size_t stateLimit;
    int weight = 1;
};

}  // namespace levels
