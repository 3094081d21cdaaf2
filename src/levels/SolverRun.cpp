/*
 * Runs a best-first search in slices and turns its end into a SolveResult. The run holds its own
 * copy of the level, the space built on it and the search built on that space. Each resume passes
 * the deadline on, and only a win has its moves translated into steps.
 */
#include "levels/SolverRun.h"

#include "levels/BestFirstSearch.h"
#include "levels/PairSteps.h"
#include "levels/SearchSpace.h"

namespace levels {

namespace {

SolveResult::Outcome outcomeOf(BestFirstSearch::Outcome outcome) {
    switch (outcome) {
        case BestFirstSearch::Outcome::Solved:
            return SolveResult::Outcome::Solved;
        case BestFirstSearch::Outcome::GaveUp:
            return SolveResult::Outcome::GaveUp;
        case BestFirstSearch::Outcome::Unsolvable:
            break;
    }
    return SolveResult::Outcome::Unsolvable;
}

}  // namespace

// Members are initialised in the order the class declares them: level, then space, then search.
// Each is built from the one before, so that order must stay.
SolverRun::SolverRun(const Level& level, std::size_t stateLimit, int weight, engine::StopToken stop,
                     PairSteps* pairs)
    : level(level),
      space(std::make_unique<SearchSpace>(this->level)),
      search(std::make_unique<BestFirstSearch>(*space, stateLimit, std::move(stop), weight, pairs)),
      pairs(pairs),
      pairStatesBefore(pairs ? pairs->states() : 0) {}

// Defined here, where the types behind the unique_ptrs are complete; the header only declares
// them.
SolverRun::~SolverRun() = default;

std::optional<SolveResult> SolverRun::resume(engine::Deadline deadline) {
    const std::optional<BestFirstSearch::Outcome> outcome = search->resume(deadline);
    if (!outcome) return std::nullopt;
    SolveResult result;
    result.outcome = outcomeOf(*outcome);
    result.states = search->states();
    // `pairs` may come with positions from earlier use: with 500 before and 620 now, this run adds
    // 120.
    if (pairs) result.states += pairs->states() - pairStatesBefore;
    if (!result.solved()) return result;
    const auto moves = search->moves();
    const auto positions = search->positions();
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const int snake = moves[i].snake;
        // positions[i] is the position before move i, so the head's neighbour on the move's side
        // is the cell it enters.
        const Cell entered = neighbour(space->headOf(positions[i], snake), moves[i].side);
        result.steps.push_back({snake, level.snakes[snake].variant, entered});
    }
    result.par = static_cast<int>(result.steps.size());
    return result;
}

}  // namespace levels
