// One search of the level solver, kept between slices of a frame loop's work:
// it goes on where it was and ends with the result a whole run gives.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "engine/core/Deadline.h"
#include "engine/core/StopToken.h"
#include "levels/Level.h"
#include "levels/SolveResult.h"

namespace levels {

class BestFirstSearch;
class PairSteps;
class SearchSpace;

class SolverRun {
public:
    // As Solver(stateLimit, weight).solve(level, stop[, *pairs]); `pairs`,
    // when given, must outlive the run and its positions count in the result.
    SolverRun(const Level& level, std::size_t stateLimit, int weight, engine::StopToken stop,
              PairSteps* pairs);
    ~SolverRun();
    SolverRun(const SolverRun&) = delete;
    SolverRun& operator=(const SolverRun&) = delete;

    // The result once the search has ended; nothing when it stopped at `deadline`.
    std::optional<SolveResult> resume(engine::Deadline deadline);

private:
    Level level;
    std::unique_ptr<SearchSpace> space;
    std::unique_ptr<BestFirstSearch> search;
    PairSteps* pairs;
    std::size_t pairStatesBefore = 0;
};

}  // namespace levels
