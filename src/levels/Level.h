// A level as read from a level file: board, exit, snakes and optional extras.
// Plain data with a few board queries; the reader guarantees its rules hold.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "levels/Cell.h"
#include "levels/LevelPiece.h"
#include "levels/LevelSnake.h"
#include "levels/LevelSwipe.h"
#include "levels/Side.h"

namespace levels {

class Level {
public:
    static constexpr int maxBoardSize = 64;
    static constexpr int maxSnakes = 5;
    static constexpr int minSnakeCells = 3;
    static constexpr int maxSnakeCells = 30;
    static constexpr int maxFollowLength = 100;
    // `piece` and `placement` lines a level may hold, each.
    static constexpr int maxPieces = 64;
    static constexpr int maxPlacements = 64;

    int width = 0;
    int height = 0;
    std::vector<Cell> holes;
    Cell exit;
    Side exitSide = Side::Right;
    std::vector<LevelSnake> snakes;
    std::vector<Cell> exitLeft;
    int hands = 0;
    std::string title;
    std::vector<LevelPiece> pieces;
    std::vector<Cell> placements;
    std::optional<LevelSwipe> swipe;

    // Inside the size, holes included.
    bool inside(Cell cell) const;
    bool isHole(Cell cell) const;
    // Inside the size and not a hole: a real grid cell.
    bool onBoard(Cell cell) const;
    bool isExitLeft(Cell cell) const;
    // True when no board cell lies beyond the exit in the direction it leaves by.
    bool exitOnEdge() const;

    friend bool operator==(const Level&, const Level&) = default;
};

}  // namespace levels
