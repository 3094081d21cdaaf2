/*
 * Pulls a dragged object toward the pointer and sorts a finished drag into one of four directions.
 * OnEndDrag feeds the press and end points through normalizedOrZero to GetDragDirection, which
 * logs the name; the returned value is not used. Nothing is carried from one event to the next
 * except the object's own position.
 */
#include "controllers/FixedDistanceMovement.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/VectorText.h"

namespace {

std::string_view memberName(FixedDistanceMovement::DraggedDirection direction) {
    using Direction = FixedDistanceMovement::DraggedDirection;
    switch (direction) {
        case Direction::Up:
            return "Up";
        case Direction::Down:
            return "Down";
        case Direction::Left:
            return "Left";
        case Direction::Right:
            return "Right";
    }
    // Reached only by a value outside the four enumerators.
    return "Up";
}

// A vector too short to have a direction stays zero.
glm::vec2 normalizedOrZero(glm::vec2 value) {
    const float length = glm::length(value);
    return length > 1e-5f ? value / length : glm::vec2(0.0f);
}

}  // namespace

// The pointer is taken in screen pixels as it is: the object halves its
// distance to it in the units it lives in.
void FixedDistanceMovement::OnDrag(const engine::PointerEvent&) {
    const glm::vec3 pointer{runtime().input().pointerPosition(), 0.0f};
    // The blend covers z too, with 0 as its target: an object at z = 8 goes to 4, then 2.
    object().setPosition(glm::mix(object().position(), pointer, 0.5f));
}

void FixedDistanceMovement::OnEndDrag(const engine::PointerEvent& event) {
    engine::Log& log = runtime().log();
    log.info("Press position + " + engine::vectorText(event.pressPosition));
    log.info("End position + " + engine::vectorText(event.position));
    const glm::vec3 dragVector{normalizedOrZero(event.position - event.pressPosition), 0.0f};
    log.info("norm + " + engine::vectorText(dragVector));
    GetDragDirection(dragVector);
}

FixedDistanceMovement::DraggedDirection FixedDistanceMovement::GetDragDirection(
    glm::vec3 dragVector) {
    DraggedDirection direction;
    // The larger component wins, so (0.8, -0.6) is Right. A tie falls to the vertical branch, and
    // a zero vector gives Down because 0 > 0 is false.
    if (std::abs(dragVector.x) > std::abs(dragVector.y)) {
        direction = dragVector.x > 0 ? DraggedDirection::Right : DraggedDirection::Left;
    } else {
        direction = dragVector.y > 0 ? DraggedDirection::Up : DraggedDirection::Down;
    }
    runtime().log().info(std::string(memberName(direction)));
    return direction;
}
