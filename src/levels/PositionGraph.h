// Every position reachable from a level's start (up to a limit), the steps between
// them, and which positions can still be won: the ground for dead-end figures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "levels/Level.h"
#include "levels/SearchSpace.h"
#include "levels/StateTable.h"

namespace levels {

class PositionGraph {
public:
    // Walks at most `positionLimit` positions; past it the graph is incomplete
    // and knows nothing of what can be won.
    PositionGraph(const Level& level, std::size_t positionLimit);

    bool complete() const { return whole; }
    std::size_t size() const { return table.size(); }
    const SearchSpace& space() const { return searchSpace; }
    State at(std::uint32_t index) const { return table.at(index); }
    // The index of a reachable position (the start is 0).
    std::uint32_t indexOf(const State& state);
    bool winnable(std::uint32_t index) const { return good[index]; }
    // The positions one step on from `index` (none from a won position).
    std::vector<std::uint32_t> next(std::uint32_t index) const;
    // Steps taken out of positions that were not won.
    std::size_t stepCount() const { return targets.size(); }
    std::size_t expandedCount() const { return expanded; }

private:
    void walk(std::size_t positionLimit);
    void markWinnable();

    SearchSpace searchSpace;
    StateTable table;
    std::vector<std::uint32_t> firstEdge{0};
    std::vector<std::uint32_t> targets;
    std::vector<bool> won;
    std::vector<bool> good;
    std::size_t expanded = 0;
    bool whole = false;
};

}  // namespace levels
