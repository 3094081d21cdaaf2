// Where a level's pieces stand in the world: board cell (X,Y) at (X, Y, 0),
// the exit path's way points, and the camera that shows the board.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/ViewFit.h"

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
    // The camera that shows the board and the exit road up to its way point
    // between the screen's bars: the rest of the run-out may leave the view.
    engine::ViewFit view(glm::vec2 screen) const;

private:
    const levels::Level& level_;
};

}  // namespace scenes
