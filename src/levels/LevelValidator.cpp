/*
 * Checks a parsed level against rules that relate its parts to each other, and reports a single
 * violation. The separate checks append to a shared problem list in the order they run; check()
 * then throws the entry that stands earliest in the text. Positions come from a SourceMap whose
 * lists run parallel to the level's, so the same index must mean the same item in both. Level, map
 * and file name are held by reference and must outlive the validator.
 */
#include "levels/LevelValidator.h"

#include <algorithm>
#include <cstddef>

#include "levels/LevelError.h"

namespace levels {

namespace {

std::string cellText(Cell cell) {
    return std::to_string(cell.x) + "," + std::to_string(cell.y);
}

std::string pieceContext(LevelPiece::Kind kind) {
    // Indexed by the enum's value, so the order must match LevelPiece::Kind.
    static constexpr const char* names[] = {"touch", "unit", "free", "keys", "pointer", "follow"};
    return std::string("piece ") + names[static_cast<int>(kind)];
}

}  // namespace

LevelValidator::LevelValidator(const Level& level, const SourceMap& where, const std::string& file)
    : level(level), where(where), file(file) {}

void LevelValidator::check() {
    checkExit();
    checkExitLeft();
    checkSnakes();
    checkExtras();
    if (problems.empty()) return;
    // Line decides first, then column: 3:9 comes before 4:2. On a tie min_element keeps the
    // earlier entry, so an exit that is both a hole and off its edge is reported as a hole.
    const auto first =
        std::min_element(problems.begin(), problems.end(), [](const Problem& a, const Problem& b) {
            return a.where.line != b.where.line ? a.where.line < b.where.line
                                                : a.where.column < b.where.column;
        });
    throw LevelError(file, first->where.line, first->where.column, first->text);
}

void LevelValidator::checkNotHole(Cell cell, SourceMap::Where at, const std::string& context) {
    if (level.isHole(cell))
        problems.push_back({at, context + ": cell " + cellText(cell) + " is a hole"});
}

void LevelValidator::checkExit() {
    checkNotHole(level.exit, where.exitCell, "exit");
    if (!level.exitOnEdge()) {
        problems.push_back(
            {where.exitCell, "exit: cell " + cellText(level.exit) + " is not on the " +
                                 std::string(sideName(level.exitSide)) + " edge of the board"});
    }
}

void LevelValidator::checkExitLeft() {
    for (std::size_t i = 0; i < level.exitLeft.size(); ++i) {
        const Cell cell = level.exitLeft[i];
        checkNotHole(cell, where.exitLeft[i], "exit-left");
        if (cell == level.exit) {
            problems.push_back(
                {where.exitLeft[i], "exit-left: cell " + cellText(cell) + " is the exit cell"});
        }
    }
}

void LevelValidator::checkSnakes() {
    for (std::size_t s = 0; s < level.snakes.size(); ++s) {
        const LevelSnake& snake = level.snakes[s];
        const std::string context = "snake " + std::to_string(snake.variant);
        for (std::size_t c = 0; c < snake.cells.size(); ++c) {
            const Cell cell = snake.cells[c];
            // Indexed by snake, then by cell within that snake, just like level.snakes.
            const SourceMap::Where at = where.snakeCells[s][c];
            checkNotHole(cell, at, context);
            // A cell gets at most one of these two messages, the exit cell taking precedence,
            // though a hole message may already stand at the same position.
            if (cell == level.exit) {
                problems.push_back(
                    {at, context + ": cell " + cellText(cell) + " is the exit cell"});
            } else if (level.isExitLeft(cell)) {
                problems.push_back(
                    {at, context + ": cell " + cellText(cell) + " is an exit-left cell"});
            }
        }
    }
}

void LevelValidator::checkExtras() {
    for (std::size_t i = 0; i < level.pieces.size(); ++i) {
        checkNotHole(level.pieces[i].cell, where.pieces[i], pieceContext(level.pieces[i].kind));
    }
    for (std::size_t i = 0; i < level.placements.size(); ++i) {
        checkNotHole(level.placements[i], where.placements[i], "placement");
    }
}

}  // namespace levels
