#include "levels/Solver.h"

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

Solver::Solver(std::size_t stateLimit) : stateLimit(stateLimit) {}

Solver::Solver(std::size_t stateLimit, int weight) : stateLimit(stateLimit), weight(weight) {}

SolveResult Solver::solve(const Level& level) const {
    return solve(level, {});
}

SolveResult Solver::solve(const Level& level, engine::StopToken stop) const {
    return search(level, std::move(stop), nullptr);
}

SolveResult Solver::solve(const Level& level, engine::StopToken stop, PairSteps& pairs) const {
    const std::size_t before = pairs.states();
    SolveResult result = search(level, std::move(stop), &pairs);
    result.states += pairs.states() - before;
    return result;
}

SolveResult Solver::search(const Level& level, engine::StopToken stop, PairSteps* pairs) const {
    const SearchSpace space(level);
    BestFirstSearch search(space, stateLimit, std::move(stop), weight, pairs);
    SolveResult result;
    result.outcome = outcomeOf(search.run());
    result.states = search.states();
    if (!result.solved()) return result;
    const auto moves = search.moves();
    const auto positions = search.positions();
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const int snake = moves[i].snake;
        const Cell entered = neighbour(space.headOf(positions[i], snake), moves[i].side);
        result.steps.push_back({snake, level.snakes[snake].variant, entered});
    }
    result.par = static_cast<int>(result.steps.size());
    return result;
}

}  // namespace levels
