/*
 * Derives each point from the level's exit cell and exit side, in board units. With the exit at
 * (5, 2) on the Right side, the way point is (8, 2); the right turn of (1, 0) is (0, -1), so the
 * disable point is (8, -2) and the end point (8, -10).
 */
#include "scenes/BoardLayout.h"

namespace scenes {

glm::vec3 BoardLayout::cellPosition(levels::Cell cell) {
    return {static_cast<float>(cell.x), static_cast<float>(cell.y), 0.0f};
}

glm::vec3 BoardLayout::exitDirection() const {
    switch (level_.exitSide) {
        case levels::Side::Left:
            return {-1, 0, 0};
        case levels::Side::Right:
            return {1, 0, 0};
        case levels::Side::Up:
            return {0, 1, 0};
        case levels::Side::Down:
            return {0, -1, 0};
    }
    return {1, 0, 0};
}

// Clockwise seen from the camera, which looks along +z with +y up.
glm::vec3 BoardLayout::exitRightTurn() const {
    const glm::vec3 d = exitDirection();
    return {d.y, -d.x, 0.0f};
}

glm::vec3 BoardLayout::wayPoint() const {
    return cellPosition(level_.exit) + 3.0f * exitDirection();
}

glm::vec3 BoardLayout::endPoint() const {
    return wayPoint() + 12.0f * exitRightTurn();
}

glm::vec3 BoardLayout::disablePoint() const {
    return wayPoint() + 4.0f * exitRightTurn();
}

glm::vec3 BoardLayout::boardCentre() const {
    // Cell centres run from 0 to width - 1, so a board 6 wide has its middle at 2.5.
    return {(level_.width - 1) * 0.5f, (level_.height - 1) * 0.5f, 0.0f};
}

}  // namespace scenes
