// The positions of a level's snakes packed into a few machine words, and the
// steps the game allows from a position: the solver's and explorer's playground.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "levels/Level.h"

namespace levels {

// One word per snake: 2 bits of status, 12 bits of head cell (y * 64 + x) and
// 2 bits per moving body cell for the side it lies on from the cell in front.
using State = std::array<std::uint64_t, Level::maxSnakes>;

class SearchSpace {
public:
    // A step shifts the head and the first 17 trail cells; cells from the 19th on
    // never move (they stay where the level put them until the snake is gone).
    static constexpr int movingCells = 18;
    static constexpr std::uint64_t onBoard = 0;
    static constexpr std::uint64_t gone = 1;
    static constexpr std::uint64_t parked = 2;

    explicit SearchSpace(const Level& level);

    int snakeCount() const { return count; }
    const State& start() const { return startState; }
    bool won(const State& state) const;
    // A lower bound on the steps still needed, or -1 when some snake can never get out:
    // the sum of the snakes' head distances to an exit over the bare board.
    int estimate(const State& state) const;
    // The fewest steps `snake`, placed as `word` says, needs to get out with the
    // board to itself; -1 when it never can. Its own body holds it back (a head
    // cannot turn through it), so this is at least its head's distance.
    int soloSteps(int snake, std::uint64_t word) const;
    Cell headOf(const State& state, int snake) const;
    // The bits each snake's word may use: status, head and moving body.
    std::vector<int> wordBits() const;
    // `level` (the one this space was made from) as it stands in `state`: snakes
    // gone are dropped, snakes parked on an exit-left cell turned into holes.
    Level levelAt(const Level& level, const State& state) const;
    std::vector<Cell> cellsOf(const State& state, int snake) const;
    static std::uint64_t status(std::uint64_t word) { return word & statusMask; }

    // Calls visit(next, snake, side) for every step allowed from `state`.
    template <class Visit>
    void forEachMove(const State& state, Visit&& visit) const;

private:
    using Rows = std::array<std::uint64_t, Level::maxBoardSize>;
    static constexpr std::uint64_t statusMask = 3;
    static constexpr int headShift = 2;
    static constexpr std::uint64_t headMask = 0xFFF;
    static constexpr int bodyShift = 14;

    std::uint64_t encode(const std::vector<Cell>& cells, int snake) const;
    std::uint64_t stepped(std::uint64_t word, int snake, Cell target, Side side) const;
    void markSnake(const State& state, int snake, Rows& rows) const;
    void occupancy(const State& state, Rows& rows) const;
    void computeDistances(const Level& level, const Rows& walls, std::vector<int>& steps) const;
    void spread(const Rows& from, const Rows& open, Rows& to) const;
    int nearestExit(const Rows& cells, const std::vector<int>& steps) const;

    int width = 0;
    int height = 0;
    int count = 0;
    Cell exit;
    Rows holeRows{};
    Rows exitLeftRows{};
    Rows exitRows{};
    Rows openRows{};
    std::array<int, Level::maxSnakes> moving{};
    std::array<std::vector<Cell>, Level::maxSnakes> fixedTails;
    std::vector<int> distance;
    // Distances with the snake's own unmoving tail as walls (empty: as `distance`).
    std::array<std::vector<int>, Level::maxSnakes> ownDistance;
    State startState{};
};

template <class Visit>
void SearchSpace::forEachMove(const State& state, Visit&& visit) const {
    Rows rows;
    occupancy(state, rows);
    for (int snake = 0; snake < count; ++snake) {
        const std::uint64_t word = state[snake];
        if (status(word) != onBoard) continue;
        const Cell head = headOf(state, snake);
        for (const Side side : allSides) {
            const Cell target = neighbour(head, side);
            if (target.x < 0 || target.y < 0 || target.x >= width || target.y >= height) continue;
            if ((rows[target.y] >> target.x) & 1) continue;
            State next = state;
            next[snake] = stepped(word, snake, target, side);
            visit(next, snake, side);
        }
    }
}

}  // namespace levels
