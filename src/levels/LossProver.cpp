/*
 * Settles a position in stages: the space's own tests come first, then a search for each snake
 * alone, then one for the whole position, and pairs only when that one gives up. Each search runs
 * on a level rebuilt from the position and has the full state limit to itself. The level and the
 * space are held by reference, so they must outlive the prover.
 */
#include "levels/LossProver.h"

#include "levels/Solver.h"

namespace levels {

namespace {

std::optional<bool> lostBy(const SolveResult& result) {
    if (result.outcome == SolveResult::Outcome::GaveUp) return std::nullopt;
    return !result.solved();
}

}  // namespace

LossProver::LossProver(const Level& level, const SearchSpace& space, std::size_t stateLimit)
    : level(level), space(space), stateLimit(stateLimit) {}

std::optional<bool> LossProver::lost(const State& state) {
    const auto found = known.find(state);
    if (found != known.end()) return found->second;
    const std::optional<bool> answer = decide(state);
    // An answer of nothing is kept as well, so a position that ran out of states is not searched
    // again.
    known.emplace(state, answer);
    return answer;
}

std::optional<bool> LossProver::decide(const State& state) const {
    if (space.won(state)) return false;
    if (space.estimate(state) < 0) return true;
    const Level here = levelAt(state);
    const std::size_t snakes = here.snakes.size();
    for (std::size_t snake = 0; snake < snakes; ++snake) {
        // Only true settles anything: a snake that gets out alone may still be blocked by others,
        // and a search that gave up compares unequal to true.
        if (lostWith(here, snake, snake) == true) return true;
    }
    const std::optional<bool> whole = lostBy(Solver(stateLimit).solve(here));
    if (whole) return whole;
    for (std::size_t first = 0; first < snakes; ++first) {
        for (std::size_t second = first + 1; second < snakes; ++second) {
            if (lostWith(here, first, second) == true) return true;
        }
    }
    return std::nullopt;
}

std::optional<bool> LossProver::lostWith(const Level& here, std::size_t first,
                                         std::size_t second) const {
    Level part = here;
    part.snakes = {here.snakes[first]};
    if (second != first) part.snakes.push_back(here.snakes[second]);
    return lostBy(Solver(stateLimit).solve(part));
}

Level LossProver::levelAt(const State& state) const {
    Level here = level;
    here.snakes.clear();
    for (int snake = 0; snake < space.snakeCount(); ++snake) {
        const std::uint64_t status = SearchSpace::status(state[snake]);
        // Gone and parked snakes are left out, so snake indexes in the result can differ from
        // those in the state.
        if (status == SearchSpace::gone) continue;
        const std::vector<Cell> cells = space.cellsOf(state, snake);
        if (status == SearchSpace::parked) {
            here.holes.insert(here.holes.end(), cells.begin(), cells.end());
        } else {
            here.snakes.push_back({level.snakes[snake].variant, cells, 0});
        }
    }
    return here;
}

}  // namespace levels
