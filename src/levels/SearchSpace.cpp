/*
 * Packs each snake into one word and works out moves, wins and lower bounds from those words and
 * from bit rows, one word per board row with bit x for column x. The constructor prepares the
 * rows, the distance tables and the start state, and the other methods only read them. encode and
 * stepped write the word's layout while headOf, cellsOf, markSnake and soloSteps take it apart, so
 * a change to the layout has to reach all of them.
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

// The cells must be neighbours, since only the direction of the difference is looked at.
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
    exitRows = exitLeftRows;
    mark(exitRows, exit);
    // Shifting a 64-bit word by 64 is undefined, hence the separate case; a width of 5 gives the
    // mask 31.
    const std::uint64_t rowMask = width >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1;
    for (int y = 0; y < height; ++y) openRows[y] = rowMask & ~holeRows[y];
    computeDistances(level, holeRows, distance);
    for (int snake = 0; snake < count; ++snake) {
        const std::vector<Cell>& cells = level.snakes[snake].cells;
        // Set before encode is called, which reads it. A snake of 20 cells gets 18 moving ones and
        // a fixed tail of 2.
        moving[snake] = std::min(static_cast<int>(cells.size()), movingCells);
        fixedTails[snake].assign(cells.begin() + moving[snake], cells.end());
        startState[snake] = encode(cells, snake);
        if (fixedTails[snake].empty()) continue;
        Rows walls = holeRows;
        for (const Cell tail : fixedTails[snake]) mark(walls, tail);
        computeDistances(level, walls, ownDistance[snake]);
    }
}

std::uint64_t SearchSpace::encode(const std::vector<Cell>& cells, int snake) const {
    std::uint64_t body = 0;
    // Runs from the tail forward so that the side of cell 1, next to the head, ends up in the
    // lowest two bits, where the readers start.
    for (int k = moving[snake] - 1; k >= 1; --k) {
        body = (body << 2) | static_cast<std::uint64_t>(sideBetween(cells[k - 1], cells[k]));
    }
    return onBoard | (static_cast<std::uint64_t>(indexOf(cells[0])) << headShift) |
           (body << bodyShift);
}

std::uint64_t SearchSpace::stepped(std::uint64_t word, int snake, Cell target, Side side) const {
    // A snake that leaves keeps no head or body bits, so positions that differ only in how it got
    // out become the same state.
    if (target == exit) return gone;
    // Each body cell takes the place of the one in front. The shift passes the sides one cell
    // back, the side towards the old head goes in at the bottom, and the mask drops the old
    // tail's. Four moving cells use 6 bits, mask 63; a snake of one cell gets mask 0 and no body.
    const std::uint64_t bodyMask = (std::uint64_t{1} << (2 * (moving[snake] - 1))) - 1;
    const std::uint64_t body =
        (((word >> bodyShift) << 2) | static_cast<std::uint64_t>(opposite(side))) & bodyMask;
    const bool parks = (exitLeftRows[target.y] >> target.x) & 1;
    return (parks ? parked : onBoard) | (static_cast<std::uint64_t>(indexOf(target)) << headShift) |
           (body << bodyShift);
}

Cell SearchSpace::headOf(const State& state, int snake) const {
    return cellAt(static_cast<int>((state[snake] >> headShift) & headMask));
}

std::vector<int> SearchSpace::wordBits() const {
    std::vector<int> bits;
    for (int snake = 0; snake < count; ++snake) bits.push_back(bodyShift + 2 * (moving[snake] - 1));
    return bits;
}

std::vector<Cell> SearchSpace::cellsOf(const State& state, int snake) const {
    std::vector<Cell> cells;
    // The word of a snake that is gone holds no head to decode.
    if (status(state[snake]) == gone) return cells;
    cells.push_back(headOf(state, snake));
    std::uint64_t body = state[snake] >> bodyShift;
    for (int k = 1; k < moving[snake]; ++k, body >>= 2) {
        cells.push_back(neighbour(cells.back(), static_cast<Side>(body & 3)));
    }
    cells.insert(cells.end(), fixedTails[snake].begin(), fixedTails[snake].end());
    return cells;
}

Level SearchSpace::levelAt(const Level& level, const State& state) const {
    Level now = level;
    now.snakes.clear();
    for (int snake = 0; snake < count; ++snake) {
        if (status(state[snake]) == gone) continue;
        std::vector<Cell> cells = cellsOf(state, snake);
        if (status(state[snake]) == parked) {
            now.holes.insert(now.holes.end(), cells.begin(), cells.end());
        } else {
            now.snakes.push_back({level.snakes[snake].variant, std::move(cells), 0});
        }
    }
    return now;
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
    // Rows past `height` are left unset, so a caller must check a cell against the board before
    // reading its row, as forEachMove does.
    std::copy(holeRows.begin(), holeRows.begin() + height, rows.begin());
    for (int snake = 0; snake < count; ++snake) {
        if (status(state[snake]) != gone) markSnake(state, snake, rows);
    }
}

bool SearchSpace::won(const State& state) const {
    for (int snake = 0; snake < count; ++snake) {
        // Parked snakes count as out, though their cells stay occupied.
        if (status(state[snake]) == onBoard) return false;
    }
    return true;
}

int SearchSpace::estimate(const State& state) const {
    int total = 0;
    for (int snake = 0; snake < count; ++snake) {
        if (status(state[snake]) != onBoard) continue;
        const int steps = distance[indexOf(headOf(state, snake))];
        // One snake that cannot reach an exit loses the whole position, whatever the others need.
        if (steps < 0) return -1;
        total += steps;
    }
    return total;
}

// Steps from each cell to the nearest exit cell around `walls`: snakes never get
// there faster, so the sum over the snakes is a sound lower bound.
void SearchSpace::computeDistances(const Level& level, const Rows& walls,
                                   std::vector<int>& steps) const {
    steps.assign(Level::maxBoardSize * Level::maxBoardSize, -1);
    std::deque<Cell> queue;
    // The board check comes first because it guards the row lookup. A cell that has a count is not
    // entered again; as the queue runs in order of distance, its first count is its smallest.
    const auto reach = [&](Cell cell, int count) {
        if (!level.inside(cell) || ((walls[cell.y] >> cell.x) & 1) || steps[indexOf(cell)] >= 0) {
            return;
        }
        steps[indexOf(cell)] = count;
        queue.push_back(cell);
    };
    reach(level.exit, 0);
    for (const Cell cell : level.exitLeft) reach(cell, 0);
    while (!queue.empty()) {
        const Cell cell = queue.front();
        queue.pop_front();
        for (const Side side : allSides) reach(neighbour(cell, side), steps[indexOf(cell)] + 1);
    }
}

// The cells of `open` next to a cell of `from`.
void SearchSpace::spread(const Rows& from, const Rows& open, Rows& to) const {
    for (int y = 0; y < height; ++y) {
        // Shifting both ways gives the neighbours in the row: 00100 becomes 01010. Bits pushed
        // past the board's edge are cut off by `open`. `to` must be a different array from `from`,
        // whose previous row is still read after `to` has been written there.
        std::uint64_t row = (from[y] << 1) | (from[y] >> 1);
        if (y > 0) row |= from[y - 1];
        if (y + 1 < height) row |= from[y + 1];
        to[y] = row & open[y];
    }
}

int SearchSpace::nearestExit(const Rows& cells, const std::vector<int>& steps) const {
    int best = -1;
    for (int y = 0; y < height; ++y) {
        // Clearing the lowest set bit each round visits just the marked cells, and the loop test
        // keeps zero away from __builtin_ctzll, which is undefined for it.
        for (std::uint64_t row = cells[y]; row != 0; row &= row - 1) {
            const int to = steps[y * Level::maxBoardSize + __builtin_ctzll(row)];
            if (to >= 0 && (best < 0 || to < best)) best = to;
        }
    }
    return best;
}

// Walks the cells the head can stand on after 1, 2, ... steps of its own. The
// snake's cell k (0 the head) is in the way until the tail has moved past it,
// for the first `moving - k` steps; the cells the head walks through are not
// counted, which only makes the bound lower. Once every moving cell is free the
// rest is the plain distance around the unmoving tail.
int SearchSpace::soloSteps(int snake, std::uint64_t word) const {
    if (status(word) != onBoard) return 0;
    const int cells = moving[snake];
    // The table for the later part must have the unmoving tail as walls too, or it would lead the
    // head through it.
    const std::vector<int>& steps = fixedTails[snake].empty() ? distance : ownDistance[snake];
    Rows open = openRows;
    for (const Cell tail : fixedTails[snake]) open[tail.y] &= ~(std::uint64_t{1} << tail.x);
    std::array<Cell, movingCells> body;
    body[0] = cellAt(static_cast<int>((word >> headShift) & headMask));
    std::uint64_t sides = word >> bodyShift;
    open[body[0].y] &= ~(std::uint64_t{1} << body[0].x);
    for (int k = 1; k < cells; ++k, sides >>= 2) {
        body[k] = neighbour(body[k - 1], static_cast<Side>(sides & 3));
        open[body[k].y] &= ~(std::uint64_t{1} << body[k].x);
    }
    Rows heads{};
    mark(heads, body[0]);
    Rows next;
    // With 3 moving cells, step 1 finds the whole body in the way, step 2 frees body[2] and step 3
    // body[1]. The head's starting cell comes free after the loop, where the distance table takes
    // over.
    for (int step = 1; step <= cells; ++step) {
        // Before step s the tail has moved s - 1 times: body cell moving - s + 1 is free.
        if (step >= 2) mark(open, body[cells - step + 1]);
        spread(heads, open, next);
        bool any = false;
        for (int y = 0; y < height; ++y) {
            // Tested as soon as the cells of this step are known, so the first hit is the smallest
            // count.
            if (next[y] & exitRows[y]) return step;
            any = any || next[y] != 0;
        }
        // The tail moves only when the head does, so a head with nowhere to go cannot wait for
        // room.
        if (!any) return -1;
        heads = next;
    }
    // `heads` now holds the cells possible after exactly `cells` steps: with 3 moving cells and an
    // exit 4 steps from the nearest of them, the answer is 7.
    const int rest = nearestExit(heads, steps);
    return rest < 0 ? -1 : cells + rest;
}

}  // namespace levels
