/*
 * Moves a piece by pointer travel, but only along axes whose direction flags are up at that
 * moment. Set-up publishes the piece through the static instance, which is how the swipe listener
 * finds it to set those flags. Press and drag share the last pointer position, while set-up and
 * release record the resting place that DirectionDetection compares against.
 */
#include "controllers/UnitMovement.h"

#include "controllers/ProbeRay.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

void UnitMovement::setUp() {
    instance = this;
    currentPos = object().position();
}

void UnitMovement::onDestroy() {
    // A later set-up may have replaced this object, and that newer instance must stay.
    if (instance == this) instance = nullptr;
}

void UnitMovement::onPointerDown() {
    lastMousePosition = {runtime().input().pointerPosition(), 0.0f};
}

// The pointer is recorded on every call, also when no axis is open, so that
// travel made while an axis is closed is dropped and never applied later.
void UnitMovement::onPointerDrag() {
    const glm::vec3 pointer{runtime().input().pointerPosition(), 0.0f};
    const glm::vec3 travel = pointer - lastMousePosition;
    glm::vec3 position = object().position();
    // Either flag opens its axis both ways, so an up swipe also permits dragging down.
    if (isUp || isDown) position.y += travel.y * dragSpeed * frameTime();
    if (isLeft || isRight) position.x += travel.x * dragSpeed * frameTime();
    object().setPosition(position);
    lastMousePosition = pointer;
}

void UnitMovement::onPointerUp() {
    currentPos = object().position();
}

void UnitMovement::tick() {
    probe(RightRayCastPos, {1.0f, 0.0f, 0.0f});
    probe(LeftRayCastPos, {-1.0f, 0.0f, 0.0f});
    probe(UpRayCastPos, {0.0f, 1.0f, 0.0f});
    probe(DownRayCastPos, {0.0f, -1.0f, 0.0f});
}

void UnitMovement::probe(const engine::SceneObject* origin, glm::vec3 localAxis) {
    if (!origin) return;
    ProbeRay::cast(runtime(), origin->position(), origin->transformDirection(localAxis),
                   rayDistance, GridLayer);
}

void UnitMovement::DirectionDetection() {
    if (object().position().x > currentPos.x) runtime().log().info("SwipeDirection is Right");
    if (object().position().x < currentPos.x) runtime().log().info("SwipeDirection is Left");
}
