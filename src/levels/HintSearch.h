// One hint search (HintSolver::solve) kept between slices of a frame loop's
// work: the groups tried on their own, the search and the any-win search
// after it each go on where they were; the result is a whole run's.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "engine/core/Deadline.h"
#include "engine/core/StopToken.h"
#include "levels/HintSolver.h"
#include "levels/Level.h"
#include "levels/PairSteps.h"
#include "levels/SolveResult.h"
#include "levels/SolverRun.h"

namespace levels {

class HintSearch {
public:
    // `states` counts positions stored before (by groups tried elsewhere).
    HintSearch(const HintSolver& solver, const Level& level, engine::StopToken stop = {},
               std::size_t states = 0);

    // The result once the search has ended; nothing when it stopped at `deadline`.
    std::optional<SolveResult> resume(engine::Deadline deadline);
    // The groups' phase alone: whether some group is lost, once known.
    std::optional<bool> resumeGroups(engine::Deadline deadline);
    std::size_t states() const { return states_; }

private:
    enum class Phase { Groups, Search, AnyWin, Done };

    bool nextGroup();
    void startSearch();
    std::optional<SolveResult> resumeSearch(engine::Deadline deadline);

    HintSolver solver;
    Level level;
    engine::StopToken stop;
    std::size_t states_;
    Phase phase = Phase::Groups;
    // The group being tried, as the bit set of its snakes.
    unsigned members = 0;
    std::optional<PairSteps> pairs;
    std::unique_ptr<SolverRun> run;
    SolveResult result;
};

}  // namespace levels
