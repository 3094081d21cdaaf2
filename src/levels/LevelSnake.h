// One snake as a level file places it: its variant and its cells, head first.
// `line` records where it was read; it is not part of the level's identity.
#pragma once

#include <vector>

#include "levels/Cell.h"

namespace levels {

struct LevelSnake {
    int variant = 1;
    std::vector<Cell> cells;
    int line = 0;

    friend bool operator==(const LevelSnake& a, const LevelSnake& b) {
        return a.variant == b.variant && a.cells == b.cells;
    }
};

}  // namespace levels
