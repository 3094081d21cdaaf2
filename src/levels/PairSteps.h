// The fewest steps each pair of a level's snakes needs to get out together with
// the other snakes taken off the board, solved for each placement of the two as
// a search meets it and remembered. Added over pairs that share no snake, with
// the other snakes' own fewest steps (SnakeSteps), it never counts more steps
// than a win needs; it may drop by more than one in a step, so a search on it
// takes a position up again when it finds a shorter way there.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "levels/Level.h"
#include "levels/PlacementMemo.h"
#include "levels/SearchSpace.h"
#include "levels/SnakeSteps.h"
#include "levels/SoloSteps.h"

namespace levels {

class PairSteps {
public:
    // Each pair's search may store up to `pairLimit` positions. A pair whose
    // search runs out is searched no more: its snakes count alone from then on.
    PairSteps(const Level& level, std::size_t pairLimit);

    // The largest sum, over the ways to split the snakes into pairs and single
    // snakes, of each pair's fewest steps and each single snake's own; -1 when
    // a snake or a pair can never get out.
    int total(const State& state, SoloSteps& solo);
    // As total(), for the positions one step from `from`: from() first, then
    // after() for each step, which works out only what the moved snake changed.
    void from(const State& state, SoloSteps& solo);
    int after(const State& next, int snake, SoloSteps& solo);
    // Pairs that counted no more than their snakes alone where the search
    // began are set aside; this takes back those that count more at `state`.
    void review(const State& state, SoloSteps& solo);
    // Positions the pairs' and the snakes' searches stored.
    std::size_t states() const { return stored + snakes.states(); }

private:
    struct Pair {
        int first = 0;
        int second = 0;
        Level two;
        std::unique_ptr<SearchSpace> space;
        PlacementMemo steps;
        bool searchable = true;
    };
    using Values = std::array<int, Level::maxSnakes>;
    // What the estimate of one position is made of.
    struct Parts {
        Values alone{};
        std::array<Values, Level::maxSnakes> together{};
        bool lost = false;
    };

    int stepsOf(Pair& pair, const State& state);
    bool addsAt(Pair& pair, const State& state, SoloSteps& solo);
    void setPair(Parts& parts, Pair& pair, const State& state);
    int valueOf(const Parts& parts) const;
    int best(unsigned snakes, const Values& alone,
             const std::array<Values, Level::maxSnakes>& together) const;

    int count = 0;
    std::size_t pairLimit;
    std::size_t stored = 0;
    SnakeSteps snakes;
    std::vector<Pair> pairs;
    std::vector<Pair> setAside;
    Parts current;
};

}  // namespace levels
