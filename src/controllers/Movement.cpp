#include "controllers/Movement.h"

#include <glm/geometric.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/VectorMath.h"

// The routine's first step runs inside the start, so once a key started a
// step the later keys of the same frame find isMoving set: W wins over A,
// A over S, S over D.
void Movement::tick() {
    stepWhenHeld(engine::Key::W, {0.0f, gridSize.y, 0.0f});
    stepWhenHeld(engine::Key::A, {-gridSize.x, 0.0f, 0.0f});
    stepWhenHeld(engine::Key::S, {0.0f, -gridSize.y, 0.0f});
    stepWhenHeld(engine::Key::D, {gridSize.x, 0.0f, 0.0f});
}

void Movement::stepWhenHeld(engine::Key key, glm::vec3 offset) {
    if (!runtime().input().keyHeld(key) || isMoving) return;
    endPosition = object().position() + offset;
    startRoutine(Move());
}

engine::Routine Movement::Move() {
    if (isMoving) co_return;
    runtime().log().info("is Moving");
    isMoving = true;
    while (MoveToPoint()) co_await engine::nextFrame();
    runtime().log().info(std::string("isMoving = ") + (isMoving ? "True" : "False"));
    isMoving = false;
}

// Within 1e-5 of the target counts as there; the piece then stands exactly
// on it, so steps do not drift off the grid by rounding.
bool Movement::MoveToPoint() {
    const glm::vec3 position =
        engine::moveTowards(object().position(), endPosition, speed * frameTime());
    const glm::vec3 gap = position - endPosition;
    const bool arrived = glm::dot(gap, gap) < 1e-10f;
    object().setPosition(arrived ? endPosition : position);
    return !arrived;
}
