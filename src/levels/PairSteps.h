// The fewest steps each pair of a level's snakes needs to get out together with
// the other snakes taken off the board, solved for each placement of the two as
// a search meets it and remembered. Added over pairs that share no snake, with
// the other snakes' own bounds, it never counts more steps than a win needs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "levels/Level.h"
#include "levels/SearchSpace.h"
#include "levels/SoloSteps.h"

namespace levels {

class PairSteps {
public:
    // Each pair's search may store up to `pairLimit` positions; all of them
    // together up to `allLimit`, past which full() holds, as it does once a
    // pair's search runs out (pairs that run out at the start are left out).
    PairSteps(const Level& level, std::size_t pairLimit, std::size_t allLimit);

    // The largest sum, over the ways to split the snakes into pairs and single
    // snakes, of each pair's fewest steps and each single snake's own bound;
    // -1 when a snake or a pair can never get out.
    int total(const State& state, SoloSteps& solo);
    // Positions the pairs' searches stored.
    std::size_t states() const { return stored; }
    bool full() const { return ranOut || stored >= allLimit; }
    // Room for `more` positions past those stored so far.
    void allowMore(std::size_t more) {
        allLimit = stored + more;
        ranOut = false;
    }

private:
    struct Placement {
        std::uint64_t first;
        std::uint64_t second;
        bool operator==(const Placement&) const = default;
    };
    struct PlacementHash {
        std::size_t operator()(const Placement& placement) const;
    };
    struct Pair {
        int first = 0;
        int second = 0;
        Level two;
        std::unique_ptr<SearchSpace> space;
        std::unordered_map<Placement, std::int16_t, PlacementHash> steps;
    };
    using Values = std::array<int, Level::maxSnakes>;

    int stepsOf(Pair& pair, const State& state);
    int best(unsigned snakes, const Values& alone,
             const std::array<Values, Level::maxSnakes>& together) const;

    int count = 0;
    std::size_t pairLimit;
    std::size_t allLimit;
    std::size_t stored = 0;
    bool ranOut = false;
    std::vector<Pair> pairs;
};

}  // namespace levels
