/*
 * Writes a level's puzzle as text that does not depend on how it is turned, mirrored, placed or
 * numbered, and keeps earlier levels' labels and pars under that text. add first asks find, which
 * looks up the level as it is and then with some snakes left out. A level is stored when find
 * comes back with nothing.
 */
#include "levels/RepeatFinder.h"

#include <algorithm>
#include <climits>
#include <set>

#include "levels/LevelMeter.h"

namespace levels {

namespace {

// One of the eight symmetries of the square: bit 0 mirrors x, bit 1 mirrors y,
// bit 2 swaps the axes.
Cell turned(Cell cell, int symmetry) {
    // The swap comes before the mirroring, so symmetry 5 takes (2, 1) to (1, 2) and then to (-1,
    // 2), a quarter turn.
    Cell result = (symmetry & 4) ? Cell{cell.y, cell.x} : cell;
    if (symmetry & 1) result.x = -result.x;
    if (symmetry & 2) result.y = -result.y;
    return result;
}

std::string cellText(Cell cell) {
    return std::to_string(cell.x) + ',' + std::to_string(cell.y) + ' ';
}

// The cells that place the puzzle: snakes, exits and pieces.
std::vector<Cell> anchorsOf(const Level& level) {
    // Holes are not included, so one far from the puzzle can neither shift the origin nor stretch
    // the box that walls() looks at.
    std::vector<Cell> cells{level.exit};
    cells.insert(cells.end(), level.exitLeft.begin(), level.exitLeft.end());
    for (const LevelSnake& snake : level.snakes) {
        cells.insert(cells.end(), snake.cells.begin(), snake.cells.end());
    }
    for (const LevelPiece& piece : level.pieces) cells.push_back(piece.cell);
    cells.insert(cells.end(), level.placements.begin(), level.placements.end());
    return cells;
}

class Shape {
public:
    Shape(const Level& level, int symmetry) : symmetry(symmetry) {
        // The lowest x and the lowest y may come from different cells. The exit is among the
        // anchors, so both limits are replaced, and place() then counts from 0 even where
        // mirroring made coordinates negative.
        Cell low{INT_MAX, INT_MAX};
        for (const Cell cell : anchorsOf(level)) {
            const Cell t = turned(cell, symmetry);
            low = {std::min(low.x, t.x), std::min(low.y, t.y)};
        }
        origin = low;
    }

    std::string text(const Level& level) const {
        std::string out = "exit " + place(level.exit) + "\nleft " + sorted(level.exitLeft);
        // The set sorts the snakes' texts, which hides their numbering, and the variant is not
        // written at all. The cells inside one snake keep their order, because the head end
        // matters.
        std::set<std::string> snakes;
        for (const LevelSnake& snake : level.snakes) {
            std::string cells;
            for (const Cell cell : snake.cells) cells += place(cell);
            snakes.insert(cells);
        }
        for (const std::string& snake : snakes) out += "\nsnake " + snake;
        std::set<std::string> pieces;
        for (const LevelPiece& piece : level.pieces) {
            pieces.insert(std::to_string(static_cast<int>(piece.kind)) + ' ' + place(piece.cell) +
                          std::to_string(piece.length));
        }
        for (const std::string& piece : pieces) out += "\npiece " + piece;
        return out + "\nplacements " + sorted(level.placements) + "\nwalls " + walls(level);
    }

private:
    std::string place(Cell cell) const {
        const Cell t = turned(cell, symmetry);
        return cellText({t.x - origin.x, t.y - origin.y});
    }

    std::string sorted(const std::vector<Cell>& cells) const {
        std::set<std::string> words;
        for (const Cell cell : cells) words.insert(place(cell));
        std::string out;
        for (const std::string& word : words) out += word;
        return out;
    }

    // Holes within the box the puzzle's cells span; the board beyond it may differ
    // (the par, compared as well, tells whether that room matters).
    std::string walls(const Level& level) const {
        // The box is measured on the unturned level; place() turns its cells afterwards, and every
        // symmetry maps a box onto a box.
        const std::vector<Cell> anchors = anchorsOf(level);
        Cell low = anchors[0];
        Cell high = anchors[0];
        for (const Cell cell : anchors) {
            low = {std::min(low.x, cell.x), std::min(low.y, cell.y)};
            high = {std::max(high.x, cell.x), std::max(high.y, cell.y)};
        }
        std::vector<Cell> blocked;
        for (int y = low.y; y <= high.y; ++y) {
            for (int x = low.x; x <= high.x; ++x) {
                if (!level.onBoard({x, y})) blocked.push_back({x, y});
            }
        }
        return sorted(blocked);
    }

    int symmetry;
    Cell origin;
};

}  // namespace

std::string RepeatFinder::shapeOf(const Level& level) {
    std::string least;
    for (int symmetry = 0; symmetry < 8; ++symmetry) {
        // A turned copy yields the same eight texts in another order, so the least of them is
        // common to all copies.
        const std::string text = Shape(level, symmetry).text(level);
        if (symmetry == 0 || text < least) least = text;
    }
    return least;
}

std::optional<RepeatFinder::Repeat> RepeatFinder::add(const std::string& label, const Level& level,
                                                      int par) {
    std::optional<Repeat> repeat = find(level, par);
    // One shape can hold several levels, as an equal shape with a different par is no repeat.
    if (!repeat) known[shapeOf(level)].push_back({label, par});
    return repeat;
}

// Tries the level without each set of its snakes (none left out first): it repeats
// an earlier level when what is left has that level's shape and the snakes left
// out add only their own steps to its par.
std::optional<RepeatFinder::Repeat> RepeatFinder::find(const Level& level, int par) const {
    const std::size_t count = level.snakes.size();
    // A set bit leaves that snake out. The loop ends before the mask that would drop them all:
    // three snakes give masks 0 to 6. The second condition lets a level without snakes be tried
    // once.
    for (unsigned mask = 0; mask + 1 < (1u << count) || (count == 0 && mask == 0); ++mask) {
        Level rest = level;
        rest.snakes.clear();
        std::vector<int> added;
        int ownSteps = 0;
        for (std::size_t snake = 0; snake < count; ++snake) {
            if ((mask >> snake) & 1) {
                added.push_back(level.snakes[snake].variant);
                ownSteps += LevelMeter::soloPar(level, snake);
            } else {
                rest.snakes.push_back(level.snakes[snake]);
            }
        }
        const auto found = known.find(shapeOf(rest));
        if (found == known.end()) continue;
        for (const Known& earlier : found->second) {
            // With an earlier par of 12 and a left-out snake that needs 5 steps alone, a par of 17
            // matches; 18 means the snakes get in each other's way, and the search goes on.
            if (earlier.par + ownSteps == par) return Repeat{earlier.label, added};
        }
    }
    return std::nullopt;
}

}  // namespace levels
