/*
 * Packs each snake into one word, so that a search can copy and compare positions cheaply. The
 * constructor sets up what stays fixed, namely the hole and exit-left bit rows, the unmoving tails
 * and the distance table, and encodes the start. After that, stepped derives new words from old
 * ones, while headOf, cellsOf and markSnake unpack them. A word makes sense only with the
 * SearchSpace and snake index that produced it.
 */
#include "levels/SearchSpace.h"

#include <algorithm>
#include <deque>

namespace levels {

namespace {

int indexOf(Cell cell) {
    return cell.y * Level::maxBoardSize + cell.x;
}

Cell cellAt(int index) {
    return {index % Level::maxBoardSize, index / Level::maxBoardSize};
}

// Expects adjacent cells; Down is what remains, so equal cells would also give Down.
Side sideBetween(Cell from, Cell to) {
    if (to.x < from.x) return Side::Left;
    if (to.x > from.x) return Side::Right;
    return to.y > from.y ? Side::Up : Side::Down;
}

void mark(std::array<std::uint64_t, Level::maxBoardSize>& rows, Cell cell) {
    rows[cell.y] |= std::uint64_t{1} << cell.x;
}

}  // namespace

SearchSpace::SearchSpace(const Level& level)
    : width(level.width),
      height(level.height),
      count(static_cast<int>(level.snakes.size())),
      exit(level.exit) {
    for (const Cell hole : level.holes) mark(holeRows, hole);
    for (const Cell cell : level.exitLeft) mark(exitLeftRows, cell);
    for (int snake = 0; snake < count; ++snake) {
        const std::vector<Cell>& cells = level.snakes[snake].cells;
        // A snake of 20 cells keeps 18 in its word and 2 in fixedTails. The count must be set
        // before encode reads it, and must be at least 1 for the head.
        moving[snake] = std::min(static_cast<int>(cells.size()), movingCells);
        fixedTails[snake].assign(cells.begin() + moving[snake], cells.end());
        startState[snake] = encode(cells, snake);
    }
    computeDistances(level);
}

std::uint64_t SearchSpace::encode(const std::vector<Cell>& cells, int snake) const {
    std::uint64_t body = 0;
    // Packs from the tail forwards, so the cell behind the head ends in the lowest two bits. Cells
    // 3,2 then 2,2 then 2,1 give Left (0) and Down (3), so body is 3, then 3 * 4 + 0 = 12.
    for (int k = moving[snake] - 1; k >= 1; --k) {
        body = (body << 2) | static_cast<std::uint64_t>(sideBetween(cells[k - 1], cells[k]));
    }
    return onBoard | (static_cast<std::uint64_t>(indexOf(cells[0])) << headShift) |
           (body << bodyShift);
}

std::uint64_t SearchSpace::stepped(std::uint64_t word, int snake, Cell target, Side side) const {
    // A gone word carries no head or body, so positions that differ only in how a snake left
    // compare equal.
    if (target == exit) return gone;
    const std::uint64_t bodyMask = (std::uint64_t{1} << (2 * (moving[snake] - 1))) - 1;
    // The old head becomes the first body cell and the mask drops the last one: with three moving
    // cells, body 12 stepping Up gives (48 + 3) & 15 = 3, which is Down, then Left.
    const std::uint64_t body =
        (((word >> bodyShift) << 2) | static_cast<std::uint64_t>(opposite(side))) & bodyMask;
    const bool parks = (exitLeftRows[target.y] >> target.x) & 1;
    return (parks ? parked : onBoard) | (static_cast<std::uint64_t>(indexOf(target)) << headShift) |
           (body << bodyShift);
}

Cell SearchSpace::headOf(const State& state, int snake) const {
    return cellAt(static_cast<int>((state[snake] >> headShift) & headMask));
}

std::vector<Cell> SearchSpace::cellsOf(const State& state, int snake) const {
    std::vector<Cell> cells;
    if (status(state[snake]) == gone) return cells;
    cells.push_back(headOf(state, snake));
    std::uint64_t body = state[snake] >> bodyShift;
    for (int k = 1; k < moving[snake]; ++k, body >>= 2) {
        cells.push_back(neighbour(cells.back(), static_cast<Side>(body & 3)));
    }
    cells.insert(cells.end(), fixedTails[snake].begin(), fixedTails[snake].end());
    return cells;
}

void SearchSpace::markSnake(const State& state, int snake, Rows& rows) const {
    Cell cell = headOf(state, snake);
    mark(rows, cell);
    std::uint64_t body = state[snake] >> bodyShift;
    for (int k = 1; k < moving[snake]; ++k, body >>= 2) {
        cell = neighbour(cell, static_cast<Side>(body & 3));
        mark(rows, cell);
    }
    for (const Cell tail : fixedTails[snake]) mark(rows, tail);
}

void SearchSpace::occupancy(const State& state, Rows& rows) const {
    // The copy comes first because it overwrites the rows. Rows from height upwards are not
    // written, so bounds must be tested before reading.
    std::copy(holeRows.begin(), holeRows.begin() + height, rows.begin());
    for (int snake = 0; snake < count; ++snake) {
        if (status(state[snake]) != gone) markSnake(state, snake, rows);
    }
}

bool SearchSpace::won(const State& state) const {
    for (int snake = 0; snake < count; ++snake) {
        if (status(state[snake]) == onBoard) return false;
    }
    return true;
}

int SearchSpace::estimate(const State& state) const {
    int total = 0;
    for (int snake = 0; snake < count; ++snake) {
        if (status(state[snake]) != onBoard) continue;
        const int steps = distance[indexOf(headOf(state, snake))];
        if (steps < 0) return -1;
        total += steps;
    }
    return total;
}

// Steps from each cell to the nearest exit cell over the bare board: snakes never
// get there faster, so the sum over the snakes is a sound lower bound.
void SearchSpace::computeDistances(const Level& level) {
    // The value -1 means unreached and doubles as the visited test. All exits start at 0 in a
    // first-in, first-out queue, so the first value written to a cell is its smallest.
    distance.assign(Level::maxBoardSize * Level::maxBoardSize, -1);
    std::deque<Cell> queue;
    const auto reach = [&](Cell cell, int steps) {
        if (!level.onBoard(cell) || distance[indexOf(cell)] >= 0) return;
        distance[indexOf(cell)] = steps;
        queue.push_back(cell);
    };
    reach(level.exit, 0);
    for (const Cell cell : level.exitLeft) reach(cell, 0);
    while (!queue.empty()) {
        const Cell cell = queue.front();
        queue.pop_front();
        for (const Side side : allSides) reach(neighbour(cell, side), distance[indexOf(cell)] + 1);
    }
}

}  // namespace levels
