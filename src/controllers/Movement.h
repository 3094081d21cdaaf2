// Steps its object one grid cell at a time while W, A, S or D is held,
// gliding at a fixed speed; a new step waits until the current one arrived.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/input/Input.h"

class Movement : public engine::Component {
public:
    glm::vec3 gridSize{0.0f};
    float dragSpeed = 0.15f;

    std::string_view typeName() const override { return "Movement"; }
    void tick() override;

    // The timed routine of one step toward endPosition.
    engine::Routine Move();
    // Advances one frame's distance toward endPosition; true while not there.
    bool MoveToPoint();

    bool moving() const { return isMoving; }

private:
    void stepWhenHeld(engine::Key key, glm::vec3 offset);

    bool isMoving = false;
    glm::vec3 endPosition{0.0f};
    float speed = 5.0f;
};
