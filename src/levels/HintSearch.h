// One hint search (HintSolver::solve) kept between slices of a frame loop's
// work: the groups tried on their own and each search after them go on where
// they were; the result is a whole run's.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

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
    // The groups alone (both rounds): whether some group is lost, once known.
    std::optional<bool> resumeGroups(engine::Deadline deadline);
    std::size_t states() const { return states_; }

private:
    // In order; each phase that ends without settling the position hands on
    // to the next one that applies. The groups are tried in two rounds: all
    // of them with a small room each, then again those that ran out, with the
    // solver's room for groups, once a first search has not settled it.
    enum class Phase { Groups, FirstTry, QuickWin, MoreGroups, WholeSearch, AnyWin, Done };

    bool applies(Phase next) const;
    void start(Phase next);
    bool nextGroup();
    std::optional<unsigned> nextBySize() const;
    std::optional<unsigned> nextAgain();
    std::optional<bool> resumeRound(engine::Deadline deadline);
    std::optional<SolveResult> resumeSearch(engine::Deadline deadline);
    Level groupOf(unsigned members) const;

    HintSolver solver;
    Level level;
    engine::StopToken stop;
    std::size_t states_;
    Phase phase = Phase::Groups;
    // The groups' round: the room of each and of all, what all have stored,
    // the group being tried (as the bit set of its snakes) and those that ran
    // out, to be tried again with more room.
    std::size_t groupLimit;
    std::size_t roundRoom;
    std::size_t roundStates;
    unsigned members = 0;
    std::vector<unsigned> ranOut;
    std::vector<unsigned> again;
    std::optional<PairSteps> pairs;
    std::unique_ptr<SolverRun> run;
    SolveResult result;
};

}  // namespace levels
