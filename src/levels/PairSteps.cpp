/*
 * Works out a step count for a position by splitting its snakes into singles and pairs, no snake
 * used twice, and taking the split with the largest sum; -1 stands for a lost position. Pair
 * counts come from searches on a level holding just those two snakes, looked up by placement
 * first. from() stores the parts of a position and after() reworks only those touched by one moved
 * snake, so from() or total() has to run first on the position before the move.
 */
#include "levels/PairSteps.h"

#include <algorithm>

#include "levels/PlacementSearch.h"

namespace levels {

namespace {

// A pair whose steps are not known at a placement: its snakes count alone.
constexpr int unknown = -2;

bool onBoard(std::uint64_t word) {
    return SearchSpace::status(word) == SearchSpace::onBoard;
}

}  // namespace

PairSteps::PairSteps(const Level& level, std::size_t pairLimit)
    : count(static_cast<int>(level.snakes.size())), pairLimit(pairLimit), snakes(level) {
    std::vector<Pair> all;
    for (int first = 0; first < count; ++first) {
        for (int second = first + 1; second < count; ++second) {
            Pair pair;
            pair.first = first;
            pair.second = second;
            pair.two = level;
            pair.two.snakes = {level.snakes[first], level.snakes[second]};
            pair.space = std::make_unique<SearchSpace>(pair.two);
            all.push_back(std::move(pair));
        }
    }
    // Only the pairs that count more than their snakes alone at the start are
    // used at first: the others seldom add a step, and each placement costs a
    // search. review() takes them back where they do.
    const SearchSpace space(level);
    SoloSteps solo(space);
    for (Pair& pair : all) {
        // This call may run out and clear searchable, so the flag is read after it; such a pair
        // goes in neither list and its snakes count alone from then on.
        const bool adds = addsAt(pair, space.start(), solo);
        if (!pair.searchable) continue;
        (adds ? pairs : setAside).push_back(std::move(pair));
    }
}

int PairSteps::stepsOf(Pair& pair, const State& state) {
    const std::uint64_t first = state[pair.first];
    const std::uint64_t second = state[pair.second];
    // The memo is asked before the flag, so placements already known still answer after a search
    // has run out.
    const int known = pair.steps.find(first, second);
    if (known != PlacementMemo::missing) return known;
    if (!pair.searchable) return unknown;
    const int steps =
        PlacementSearch::fewestSteps(*pair.space, first, second, pairLimit, pair.steps, stored);
    if (steps == PlacementSearch::ranOut) {
        pair.searchable = false;
        return unknown;
    }
    return steps;
}

bool PairSteps::addsAt(Pair& pair, const State& state, SoloSteps& solo) {
    if (!onBoard(state[pair.first]) || !onBoard(state[pair.second])) return false;
    const int steps = stepsOf(pair, state);
    if (steps == -1) return true;
    // An unknown count, -2, is not above a sum of step counts, so it adds nothing.
    return steps > snakes.of(pair.first, state[pair.first], solo) +
                       snakes.of(pair.second, state[pair.second], solo);
}

void PairSteps::review(const State& state, SoloSteps& solo) {
    for (std::size_t i = 0; i < setAside.size();) {
        const bool adds = addsAt(setAside[i], state, solo);
        if (adds || !setAside[i].searchable) {
            if (adds) pairs.push_back(std::move(setAside[i]));
            // Erasing shifts the next pair into place i, so i stays put.
            setAside.erase(setAside.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void PairSteps::setPair(Parts& parts, Pair& pair, const State& state) {
    int& value = parts.together[pair.first][pair.second];
    // Clears the count copied from before the move, which must not survive when a snake has left
    // the board or the search runs out.
    value = unknown;
    if (!onBoard(state[pair.first]) || !onBoard(state[pair.second])) return;
    const int steps = stepsOf(pair, state);
    if (steps == -1) parts.lost = true;
    // Both alone counts must be up to date by now: with 3 and 4 alone and 5 together, the pair
    // counts 7.
    if (steps >= 0) value = std::max(steps, parts.alone[pair.first] + parts.alone[pair.second]);
}

void PairSteps::from(const State& state, SoloSteps& solo) {
    current = Parts{};
    for (int snake = 0; snake < count; ++snake) {
        current.alone[snake] = snakes.of(snake, state[snake], solo);
        current.lost = current.lost || current.alone[snake] < 0;
    }
    if (current.lost) return;
    for (Pair& pair : pairs) setPair(current, pair, state);
}

int PairSteps::after(const State& next, int snake, SoloSteps& solo) {
    if (current.lost) return -1;
    // Working on a copy lets several moves be tried from the same stored position.
    Parts parts = current;
    parts.alone[snake] = snakes.of(snake, next[snake], solo);
    if (parts.alone[snake] < 0) return -1;
    for (Pair& pair : pairs) {
        if (pair.first == snake || pair.second == snake) setPair(parts, pair, next);
    }
    return valueOf(parts);
}

int PairSteps::total(const State& state, SoloSteps& solo) {
    from(state, solo);
    return valueOf(current);
}

int PairSteps::valueOf(const Parts& parts) const {
    return parts.lost ? -1 : best((1u << count) - 1, parts.alone, parts.together);
}

// The lowest snake left goes alone or with one of the others.
int PairSteps::best(unsigned snakes, const Values& alone,
                    const std::array<Values, Level::maxSnakes>& together) const {
    if (snakes == 0) return 0;
    const int first = __builtin_ctz(snakes);
    const unsigned rest = snakes & (snakes - 1);
    // With alone counts 3, 4 and 2 and only the first two known together, at 9, the mask 0b111
    // gives 3 + 4 + 2 = 9 or 9 + 2 = 11, so 11. Taking the lowest bit first keeps first below
    // second, the order in which pairs are stored.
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
