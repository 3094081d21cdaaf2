// Where a level's pieces stand in the world: board cell (X,Y) at (X, Y, 0)
// and the exit path's way points (BoardFraming frames the camera on them).
#pragma once

#include <glm/vec3.hpp>

#include "levels/Cell.h"
#include "levels/Level.h"
#include "levels/Side.h"

namespace scenes {

class BoardLayout {
public:
    explicit BoardLayout(const levels::Level& level) : level_(level) {}

    static glm::vec3 cellPosition(levels::Cell cell);
    // The exit side as a unit vector, and its right turn seen from the camera.
    glm::vec3 exitDirection() const;
    glm::vec3 exitRightTurn() const;
    glm::vec3 wayPoint() const;
    glm::vec3 endPoint() const;
    glm::vec3 disablePoint() const;
    glm::vec3 boardCentre() const;

private:
    const levels::Level& level_;
};

}  // namespace scenes
