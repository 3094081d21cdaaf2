// A* over the positions of a SearchSpace with the sum of the snakes' distances to
// an exit as estimate; finds a shortest winning sequence or proves there is none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "levels/SearchSpace.h"
#include "levels/Side.h"
#include "levels/StateTable.h"

namespace levels {

class BestFirstSearch {
public:
    struct Move {
        int snake = 0;
        Side side = Side::Left;
    };
    enum class Outcome { Solved, Unsolvable, GaveUp };

    BestFirstSearch(const SearchSpace& space, std::size_t stateLimit);

    Outcome run();
    // The moves from the start to the winning position, after a Solved run.
    std::vector<Move> moves() const;
    // The position before each move of moves(), in the same order.
    std::vector<State> positions() const;
    std::size_t states() const { return table.size(); }

private:
    struct Node {
        std::uint32_t parent = StateTable::none;
        std::uint32_t cost = 0;
        std::uint16_t estimate = 0;
        std::uint8_t move = 0;
        bool expanded = false;
    };

    void expand(std::uint32_t index);
    void reach(const State& next, std::uint32_t from, int snake, Side side);
    void push(std::uint32_t index);
    std::vector<std::uint32_t> path() const;

    const SearchSpace& space;
    std::size_t stateLimit;
    StateTable table;
    std::vector<Node> nodes;
    std::vector<std::vector<std::uint32_t>> buckets;
    std::uint32_t goal = StateTable::none;
    bool full = false;
};

}  // namespace levels
