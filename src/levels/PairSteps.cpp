#include "levels/PairSteps.h"

#include <algorithm>

#include "levels/BestFirstSearch.h"

namespace levels {

namespace {

// A pair whose search ran out at a placement.
constexpr int unknown = -2;

}  // namespace

std::size_t PairSteps::PlacementHash::operator()(const Placement& placement) const {
    std::uint64_t hash = (placement.first ^ 0x9E3779B97F4A7C15ull) * 0xBF58476D1CE4E5B9ull;
    hash = (hash ^ (hash >> 31) ^ placement.second) * 0x94D049BB133111EBull;
    return static_cast<std::size_t>(hash ^ (hash >> 29));
}

PairSteps::PairSteps(const Level& level, std::size_t pairLimit, std::size_t allLimit)
    : count(static_cast<int>(level.snakes.size())), pairLimit(pairLimit), allLimit(allLimit) {
    for (int first = 0; first < count; ++first) {
        for (int second = first + 1; second < count; ++second) {
            Pair pair;
            pair.first = first;
            pair.second = second;
            pair.two = level;
            pair.two.snakes = {level.snakes[first], level.snakes[second]};
            pair.space = std::make_unique<SearchSpace>(pair.two);
            pairs.push_back(std::move(pair));
        }
    }
    // Only the pairs that count more than their snakes alone at the start are
    // kept: the others seldom add a step, and each placement costs a search.
    const SearchSpace space(level);
    SoloSteps solo(space);
    const State start = space.start();
    std::erase_if(pairs, [&](Pair& pair) {
        const int steps = stepsOf(pair, start);
        return steps == unknown ||
               (steps >= 0 && steps <= solo.of(pair.first, start[pair.first]) +
                                           solo.of(pair.second, start[pair.second]));
    });
    ranOut = false;
}

// A snake's word means the same placement in the pair's space as in the level's.
int PairSteps::stepsOf(Pair& pair, const State& state) {
    const Placement placement{state[pair.first], state[pair.second]};
    const auto found = pair.steps.find(placement);
    if (found != pair.steps.end()) return found->second;
    State two{};
    two[0] = placement.first;
    two[1] = placement.second;
    BestFirstSearch search(*pair.space, pairLimit, {}, 1);
    search.startFrom(two);
    const BestFirstSearch::Outcome outcome = search.run();
    stored += search.states();
    if (outcome != BestFirstSearch::Outcome::Solved) {
        // A pair left out at one placement only could make the estimate drop by
        // more than a step, and the search's first win not the shortest: the
        // search stops instead.
        const int steps = outcome == BestFirstSearch::Outcome::Unsolvable ? -1 : unknown;
        ranOut = ranOut || steps == unknown;
        pair.steps.emplace(placement, static_cast<std::int16_t>(steps));
        return steps;
    }
    // The rest of a shortest way out is a shortest way out of where it has got to.
    const std::vector<State> way = search.positions();
    const int steps = static_cast<int>(way.size());
    for (std::size_t i = 0; i < way.size(); ++i) {
        pair.steps.emplace(Placement{way[i][0], way[i][1]},
                           static_cast<std::int16_t>(steps - static_cast<int>(i)));
    }
    return steps;
}

int PairSteps::total(const State& state, SoloSteps& solo) {
    Values alone{};
    for (int snake = 0; snake < count; ++snake) {
        alone[snake] = solo.of(snake, state[snake]);
        if (alone[snake] < 0) return -1;
    }
    std::array<Values, Level::maxSnakes> together{};
    for (Pair& pair : pairs) {
        int& value = together[pair.first][pair.second];
        value = unknown;
        if (SearchSpace::status(state[pair.first]) != SearchSpace::onBoard ||
            SearchSpace::status(state[pair.second]) != SearchSpace::onBoard) {
            continue;
        }
        const int steps = stepsOf(pair, state);
        if (steps == -1) return -1;
        if (steps >= 0) value = std::max(steps, alone[pair.first] + alone[pair.second]);
    }
    return best((1u << count) - 1, alone, together);
}

// The lowest snake left goes alone or with one of the others.
int PairSteps::best(unsigned snakes, const Values& alone,
                    const std::array<Values, Level::maxSnakes>& together) const {
    if (snakes == 0) return 0;
    const int first = __builtin_ctz(snakes);
    const unsigned rest = snakes & (snakes - 1);
    int most = alone[first] + best(rest, alone, together);
    for (unsigned others = rest; others != 0; others &= others - 1) {
        const int second = __builtin_ctz(others);
        if (together[first][second] < 0) continue;
        const unsigned left = rest & ~(1u << second);
        most = std::max(most, together[first][second] + best(left, alone, together));
    }
    return most;
}

}  // namespace levels
