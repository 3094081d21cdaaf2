/*
 * Answers board questions by bounds tests and linear searches of the cell lists.
 */
#include "levels/Level.h"

#include <algorithm>

namespace levels {

bool Level::inside(Cell cell) const {
    return cell.x >= 0 && cell.y >= 0 && cell.x < width && cell.y < height;
}

bool Level::isHole(Cell cell) const {
    return std::find(holes.begin(), holes.end(), cell) != holes.end();
}

bool Level::onBoard(Cell cell) const {
    return inside(cell) && !isHole(cell);
}

bool Level::isExitLeft(Cell cell) const {
    return std::find(exitLeft.begin(), exitLeft.end(), cell) != exitLeft.end();
}

bool Level::exitOnEdge() const {
    // Holes beyond the exit are stepped over: on a board 6 wide, an exit at 4,2 to the right
    // passes if 5,2 is a hole.
    for (Cell beyond = neighbour(exit, exitSide); inside(beyond);
         beyond = neighbour(beyond, exitSide)) {
        if (!isHole(beyond)) return false;
    }
    return true;
}

}  // namespace levels
