/*
 * Each public solve ends up in search(), which builds a new SolverRun and resumes it without a
 * deadline until a result comes. Nothing is kept in the Solver between calls but its limit and
 * weight.
 */
#include "levels/Solver.h"

#include <optional>

#include "levels/SolverRun.h"

namespace levels {

Solver::Solver(std::size_t stateLimit) : stateLimit(stateLimit) {}

Solver::Solver(std::size_t stateLimit, int weight) : stateLimit(stateLimit), weight(weight) {}

SolveResult Solver::solve(const Level& level) const {
    return solve(level, {});
}

SolveResult Solver::solve(const Level& level, engine::StopToken stop) const {
    return search(level, std::move(stop), nullptr);
}

SolveResult Solver::solve(const Level& level, engine::StopToken stop, PairSteps& pairs) const {
    return search(level, std::move(stop), &pairs);
}

SolveResult Solver::search(const Level& level, engine::StopToken stop, PairSteps* pairs) const {
    SolverRun run(level, stateLimit, weight, std::move(stop), pairs);
    // An empty result means only that a slice ended, so the same run is resumed.
    std::optional<SolveResult> result;
    while (!result) result = run.resume(engine::noDeadline);
    return *result;
}

}  // namespace levels
