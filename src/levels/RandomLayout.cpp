/*
 * Fills an empty board in stages: holes, exit, exit-left cells, then snakes, with freeFor telling
 * the last two which cells are left. A stage that cannot meet its options ends the attempt, except
 * that exit-left cells may come out fewer than asked. An existing board instead gets one small
 * edit, which keeps the number of snakes and holes. Edits that do not fit are skipped or undone,
 * so a changed level can equal the one passed in.
 */
#include "levels/RandomLayout.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace levels {

RandomLayout::RandomLayout(const GeneratorOptions& options) : options(options) {}

std::optional<Level> RandomLayout::fresh(Random& random) const {
    Level level;
    level.width = options.width;
    level.height = options.height;
    level.hands = options.hands;
    level.title = options.title;
    if (!placeHoles(random, level) || !placeExit(random, level)) return std::nullopt;
    placeExitLeft(random, level);
    for (int variant = 1; variant <= options.snakes; ++variant) {
        if (!placeSnake(random, level, variant, level.snakes.size())) return std::nullopt;
    }
    return level;
}

Level RandomLayout::changed(Random& random, Level level) const {
    // With holes, a redraw has odds of 2 in 5 and each other edit 1 in 5; without holes the draw
    // stops at 3, so moveHole is not called with an empty list. The level needs at least one
    // snake, because the snake edits index into the list.
    switch (random.below(options.holes > 0 ? 5 : 4)) {
        case 0:
        case 1:
            redrawSnake(random, level);
            break;
        case 2:
            growTail(random, level);
            break;
        case 3:
            shortenTail(random, level);
            break;
        default:
            moveHole(random, level);
            break;
    }
    return level;
}

bool RandomLayout::placeHoles(Random& random, Level& level) const {
    // Repeated cells are skipped and the loop ends only at the full number, so options.holes must
    // not exceed the cell count.
    while (static_cast<int>(level.holes.size()) < options.holes) {
        const Cell cell{random.below(level.width), random.below(level.height)};
        if (!level.isHole(cell)) level.holes.push_back(cell);
    }
    return connected(level);
}

bool RandomLayout::placeExit(Random& random, Level& level) const {
    level.exitSide = options.exitSide ? *options.exitSide : allSides[random.below(4)];
    std::vector<Cell> edge;
    for (int y = 0; y < level.height; ++y) {
        for (int x = 0; x < level.width; ++x) {
            // exitOnEdge takes no cell and judges the level's own exit, so each candidate is
            // stored there before the test.
            level.exit = {x, y};
            if (level.onBoard(level.exit) && level.exitOnEdge()) edge.push_back(level.exit);
        }
    }
    if (edge.empty()) return false;
    level.exit = edge[random.below(static_cast<int>(edge.size()))];
    return true;
}

void RandomLayout::placeExitLeft(Random& random, Level& level) const {
    for (int tries = 0; tries < 100; ++tries) {
        if (static_cast<int>(level.exitLeft.size()) >= options.exitLeftCells) return;
        const bool onSide = random.chance(50);
        const int along = random.below(onSide ? level.height : level.width);
        // On an 8 by 5 board, onSide gives a row from 0 to 4 in column 0 or 7; otherwise it is a
        // column from 0 to 7 in row 0 or 4.
        const int across = random.chance(50) ? 0 : (onSide ? level.width : level.height) - 1;
        const Cell cell = onSide ? Cell{across, along} : Cell{along, across};
        if (freeFor(level, cell)) level.exitLeft.push_back(cell);
    }
}

// A random walk that mostly keeps its heading, so snakes come out as runs with a
// few bends rather than tight coils. The snake goes in at index `at`.
bool RandomLayout::placeSnake(Random& random, Level& level, int variant, std::size_t at) const {
    // The length is drawn once, so all 30 tries aim for the same size, and a long draw can fail
    // where a shorter one would fit.
    const int length = random.between(options.minLength, options.maxLength);
    for (int tries = 0; tries < 30; ++tries) {
        LevelSnake snake{variant, {{random.below(level.width), random.below(level.height)}}, 0};
        if (!freeFor(level, snake.cells[0])) continue;
        Side heading = allSides[random.below(4)];
        while (static_cast<int>(snake.cells.size()) < length) {
            std::vector<Side> open;
            for (const Side side : allSides) {
                const Cell next = neighbour(snake.cells.back(), side);
                const auto& cells = snake.cells;
                // The snake being built is not in the level yet, so freeFor cannot see its cells
                // and they are checked here.
                const bool own = std::find(cells.begin(), cells.end(), next) != cells.end();
                if (!own && freeFor(level, next)) open.push_back(side);
            }
            if (open.empty()) break;
            const bool ahead = std::find(open.begin(), open.end(), heading) != open.end();
            // The redraw may pick the old heading again: with three open sides including it, the
            // walk goes straight about 77 times in 100, 65 kept plus a third of 35.
            if (!ahead || random.chance(35)) {
                heading = open[random.below(static_cast<int>(open.size()))];
            }
            snake.cells.push_back(neighbour(snake.cells.back(), heading));
        }
        if (static_cast<int>(snake.cells.size()) < length) continue;
        level.snakes.insert(level.snakes.begin() + static_cast<std::ptrdiff_t>(at),
                            std::move(snake));
        return true;
    }
    return false;
}

void RandomLayout::redrawSnake(Random& random, Level& level) const {
    const std::size_t index =
        static_cast<std::size_t>(random.below(static_cast<int>(level.snakes.size())));
    const LevelSnake old = level.snakes[index];
    // The old snake leaves the list first so that its cells are free for the new walk. If no walk
    // fits, the copy returns to the same index, which keeps the order of the snakes.
    level.snakes.erase(level.snakes.begin() + static_cast<std::ptrdiff_t>(index));
    if (!placeSnake(random, level, old.variant, index)) {
        level.snakes.insert(level.snakes.begin() + static_cast<std::ptrdiff_t>(index), old);
    }
}

void RandomLayout::growTail(Random& random, Level& level) const {
    LevelSnake& snake = level.snakes[random.below(static_cast<int>(level.snakes.size()))];
    if (static_cast<int>(snake.cells.size()) >= options.maxLength) return;
    // Only one side is tried, so a blocked pick changes nothing. freeFor also sees this snake,
    // which stops the tail from growing into its own body.
    const Cell next = neighbour(snake.cells.back(), allSides[random.below(4)]);
    if (freeFor(level, next)) snake.cells.push_back(next);
}

void RandomLayout::shortenTail(Random& random, Level& level) const {
    LevelSnake& snake = level.snakes[random.below(static_cast<int>(level.snakes.size()))];
    if (static_cast<int>(snake.cells.size()) > options.minLength) snake.cells.pop_back();
}

void RandomLayout::moveHole(Random& random, Level& level) const {
    const Cell cell{random.below(level.width), random.below(level.height)};
    if (!freeFor(level, cell)) return;
    Cell& hole = level.holes[random.below(static_cast<int>(level.holes.size()))];
    const Cell old = hole;
    hole = cell;
    if (!connected(level)) hole = old;
}

bool RandomLayout::freeFor(const Level& level, Cell cell) {
    if (!level.onBoard(cell) || cell == level.exit || level.isExitLeft(cell)) return false;
    return std::none_of(level.snakes.begin(), level.snakes.end(), [&](const LevelSnake& snake) {
        return std::find(snake.cells.begin(), snake.cells.end(), cell) != snake.cells.end();
    });
}

// Flood-fills from the first cell that onBoard accepts and compares the count with the cells that
// are not holes: 5 by 4 with 3 holes must reach 17. The holes must be distinct for that count to
// hold.
bool RandomLayout::connected(const Level& level) {
    std::vector<Cell> reached;
    std::vector<bool> seen(static_cast<std::size_t>(level.width * level.height), false);
    const auto visit = [&](Cell cell) {
        if (!level.onBoard(cell) || seen[cell.y * level.width + cell.x]) return;
        seen[cell.y * level.width + cell.x] = true;
        reached.push_back(cell);
    };
    for (int i = 0; i < level.width * level.height && reached.empty(); ++i) {
        visit({i % level.width, i / level.width});
    }
    // The reached list doubles as the queue and grows during the loop; an index survives the
    // reallocation in push_back, where an iterator would not.
    for (std::size_t next = 0; next < reached.size(); ++next) {
        for (const Side side : allSides) visit(neighbour(reached[next], side));
    }
    const int cells = level.width * level.height - static_cast<int>(level.holes.size());
    return cells > 0 && static_cast<int>(reached.size()) == cells;
}

}  // namespace levels
