#include "levels/HintSolver.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "levels/PairSteps.h"
#include "levels/Solver.h"

namespace levels {

namespace {

bool groupLost(const Level& level, const std::vector<std::size_t>& group, std::size_t& states,
               std::size_t groupLimit) {
    Level alone = level;
    alone.snakes.clear();
    for (const std::size_t snake : group) alone.snakes.push_back(level.snakes[snake]);
    const std::size_t allGroups = 4 * groupLimit;
    const std::size_t limit = std::min(groupLimit, allGroups - std::min(states, allGroups));
    if (limit == 0) return false;
    const SolveResult result = Solver(limit).solve(alone);
    states += result.states;
    return result.outcome == SolveResult::Outcome::Unsolvable;
}

SolveResult search(const Solver& solver, const Level& level, const engine::StopToken& stop,
                   std::optional<PairSteps>& pairs) {
    return pairs ? solver.solve(level, stop, *pairs) : solver.solve(level, stop);
}

}  // namespace

HintSolver::HintSolver(std::size_t stateLimit, OutOfRoom outOfRoom, Estimate estimate)
    : stateLimit(stateLimit),
      groupLimit(std::max(groupStateLimit, stateLimit / groupShare)),
      outOfRoom(outOfRoom),
      estimate(estimate) {}

// Smaller groups first: they are the quickest to try and the likeliest stuck.
bool HintSolver::lostByGroup(const Level& level, std::size_t& states, std::size_t groupLimit) {
    const std::size_t count = level.snakes.size();
    for (std::size_t size = 2; size < count; ++size) {
        // Every group of `size` snakes, each as the bit set of its members.
        for (unsigned members = 0; members < (1u << count); ++members) {
            if (static_cast<std::size_t>(__builtin_popcount(members)) != size) continue;
            std::vector<std::size_t> group;
            for (std::size_t snake = 0; snake < count; ++snake) {
                if ((members >> snake) & 1) group.push_back(snake);
            }
            if (groupLost(level, group, states, groupLimit)) return true;
        }
    }
    return false;
}

SolveResult HintSolver::solve(const Level& level, engine::StopToken stop) const {
    std::size_t states = 0;
    if (lostByGroup(level, states, groupLimit)) {
        SolveResult lost;
        lost.states = states;
        return lost;
    }
    std::optional<PairSteps> pairs;
    if (estimate == Estimate::Pairs) pairs.emplace(level, pairStateLimit, stateLimit);
    SolveResult result = search(Solver(stateLimit), level, stop, pairs);
    states += result.states;
    if (result.outcome == SolveResult::Outcome::GaveUp && outOfRoom == OutOfRoom::FindAnyWin &&
        !stop.stop_requested()) {
        // A weighted search that ends without a win has still tried every position.
        if (pairs) pairs->allowMore(anyWinStateLimit);
        SolveResult anyWin = search(Solver(anyWinStateLimit, anyWinWeight), level, stop, pairs);
        states += anyWin.states;
        anyWin.shortest = !anyWin.solved();
        if (anyWin.outcome != SolveResult::Outcome::GaveUp) result = std::move(anyWin);
    }
    result.states = states;
    return result;
}

}  // namespace levels
