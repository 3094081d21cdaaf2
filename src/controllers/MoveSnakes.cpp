#include "controllers/MoveSnakes.h"

#include <cmath>

#include "controllers/ProbeRay.h"
#include "engine/core/NumberText.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

void MoveSnakes::onPointerDown() {
    lastMousePosition = {runtime().input().pointerPosition(), 0.0f};
}

// The drag rule: the piece moves along x by the pointer's x travel times
// dragSpeed when "Mouse X" is at least 0.05 in size, and the new position and
// pointer are stored only while "Mouse Y" stays below 0.05, so travel made
// while the pointer also moves vertically adds up and lands once it moves level.
void MoveSnakes::onPointerDrag() {
    const engine::Input& input = runtime().input();
    const float mouseX = input.axis("Mouse X");
    const float mouseY = input.axis("Mouse Y");
    runtime().log().info(engine::numberText(mouseX));
    if (std::abs(mouseY) >= axisThreshold) return;
    const glm::vec3 pointer{input.pointerPosition(), 0.0f};
    glm::vec3 position = object().position();
    if (std::abs(mouseX) >= axisThreshold)
        position.x += (pointer.x - lastMousePosition.x) * dragSpeed;
    object().setPosition(position);
    lastMousePosition = pointer;
}

void MoveSnakes::tick() {
    CanMoveRight = probe({1.0f, 0.0f, 0.0f});
    CanMoveLeft = probe({-1.0f, 0.0f, 0.0f});
    CanMoveUp = probe({0.0f, 1.0f, 0.0f});
    CanMoveDown = probe({0.0f, -1.0f, 0.0f});
}

bool MoveSnakes::probe(glm::vec3 localAxis) {
    const glm::vec3 origin = object().position();
    return static_cast<bool>(ProbeRay::cast(
        runtime(), origin, object().transformDirection(localAxis), rayDistance, GridLayer));
}

void MoveSnakes::onTriggerEnter(engine::Collider& other) {
    if (other.object().compareTag("Grid")) object().setPosition(other.object().position());
}
