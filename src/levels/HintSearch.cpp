#include "levels/HintSearch.h"

#include <algorithm>
#include <vector>

namespace levels {

HintSearch::HintSearch(const HintSolver& solver, const Level& level, engine::StopToken stop,
                       std::size_t states)
    : solver(solver), level(level), stop(std::move(stop)), states_(states) {}

// Smaller groups first: they are the quickest to try and the likeliest stuck.
// False once every group has been tried or the groups' room is used up.
bool HintSearch::nextGroup() {
    const std::size_t count = level.snakes.size();
    const std::size_t allGroups = 4 * solver.groupLimit;
    const std::size_t limit = std::min(solver.groupLimit, allGroups - std::min(states_, allGroups));
    if (limit == 0) return false;
    std::size_t size = members == 0 ? 2 : static_cast<std::size_t>(__builtin_popcount(members));
    unsigned from = members == 0 ? 0 : members + 1;
    for (; size < count; ++size, from = 0) {
        for (unsigned next = from; next < (1u << count); ++next) {
            if (static_cast<std::size_t>(__builtin_popcount(next)) != size) continue;
            members = next;
            Level alone = level;
            alone.snakes.clear();
            for (std::size_t snake = 0; snake < count; ++snake) {
                if ((members >> snake) & 1) alone.snakes.push_back(level.snakes[snake]);
            }
            run = std::make_unique<SolverRun>(alone, limit, 1, engine::StopToken{}, nullptr);
            return true;
        }
    }
    return false;
}

std::optional<bool> HintSearch::resumeGroups(engine::Deadline deadline) {
    for (;;) {
        if (!run && !nextGroup()) return false;
        const std::optional<SolveResult> group = run->resume(deadline);
        if (!group) return std::nullopt;
        run.reset();
        states_ += group->states;
        if (group->outcome == SolveResult::Outcome::Unsolvable) return true;
    }
}

void HintSearch::startSearch() {
    if (solver.estimate == HintSolver::Estimate::Pairs) {
        pairs.emplace(level, HintSolver::pairStateLimit, solver.stateLimit);
    }
    run = std::make_unique<SolverRun>(level, solver.stateLimit, 1, stop, pairs ? &*pairs : nullptr);
    phase = Phase::Search;
}

// The search, then (when it ran out and may look on) the any-win search: a
// weighted search that ends without a win has still tried every position.
std::optional<SolveResult> HintSearch::resumeSearch(engine::Deadline deadline) {
    std::optional<SolveResult> found = run->resume(deadline);
    if (!found) return std::nullopt;
    run.reset();
    states_ += found->states;
    if (phase == Phase::AnyWin) {
        found->shortest = !found->solved();
        if (found->outcome != SolveResult::Outcome::GaveUp) result = std::move(*found);
        return result;
    }
    result = std::move(*found);
    if (result.outcome != SolveResult::Outcome::GaveUp ||
        solver.outOfRoom != HintSolver::OutOfRoom::FindAnyWin || stop.stop_requested()) {
        return result;
    }
    if (pairs) pairs->allowMore(HintSolver::anyWinStateLimit);
    run = std::make_unique<SolverRun>(level, HintSolver::anyWinStateLimit, HintSolver::anyWinWeight,
                                      stop, pairs ? &*pairs : nullptr);
    phase = Phase::AnyWin;
    return std::nullopt;
}

std::optional<SolveResult> HintSearch::resume(engine::Deadline deadline) {
    while (phase != Phase::Done) {
        if (phase == Phase::Groups) {
            const std::optional<bool> lost = resumeGroups(deadline);
            if (!lost) return std::nullopt;
            if (*lost) {
                result = SolveResult{};
                phase = Phase::Done;
            } else {
                startSearch();
            }
            continue;
        }
        const Phase before = phase;
        if (resumeSearch(deadline)) {
            phase = Phase::Done;
        } else if (phase == before) {
            return std::nullopt;
        }
    }
    result.states = states_;
    return result;
}

}  // namespace levels
