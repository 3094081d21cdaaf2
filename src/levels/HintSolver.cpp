/*
 * Sets the limits of a hint search and runs a HintSearch to its end by resuming it without a
 * deadline.
 */
#include "levels/HintSolver.h"

#include <algorithm>
#include <optional>

#include "levels/HintSearch.h"

namespace levels {

// A limit of 1000000 gives each group 15625 in the second round; below 262208 the floor of 4096
// holds.
HintSolver::HintSolver(std::size_t stateLimit, OutOfRoom outOfRoom, Estimate estimate)
    : stateLimit(stateLimit),
      groupLimit(std::max(groupStateLimit, stateLimit / groupShare)),
      outOfRoom(outOfRoom),
      estimate(estimate) {}

bool HintSolver::lostByGroup(const Level& level, std::size_t& states, std::size_t groupLimit) {
    // With a limit of 0 and GiveUp, no whole-level search applies once the groups are done.
    HintSolver groups(0);
    groups.groupLimit = groupLimit;
    HintSearch search(groups, level, {}, states);
    std::optional<bool> lost;
    while (!lost) lost = search.resumeGroups(engine::noDeadline);
    states = search.states();
    return *lost;
}

SolveResult HintSolver::solve(const Level& level, engine::StopToken stop) const {
    HintSearch search(*this, level, std::move(stop));
    std::optional<SolveResult> result;
    while (!result) result = search.resume(engine::noDeadline);
    return *result;
}

}  // namespace levels
