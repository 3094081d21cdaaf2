#include "controllers/TouchMovement.h"

#include "controllers/ProbeRay.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace {

glm::vec3 pointerPosition(engine::Runtime& runtime) {
    return {runtime.input().pointerPosition(), 0.0f};
}

}  // namespace

void TouchMovement::onPointerDown() {
    lastMousePosition = pointerPosition(runtime());
}

void TouchMovement::onPointerDrag() {
    const glm::vec3 pointer = pointerPosition(runtime());
    const glm::vec3 travel = pointer - lastMousePosition;
    glm::vec3 position = object().position();
    position.x += travel.x * dragSpeed * frameTime();
    position.y += travel.y * dragSpeed * frameTime();
    object().setPosition(position);
    lastMousePosition = pointer;
}

// Each ray starts where the piece stands now, so a snap made by an earlier
// ray moves the origin of the later ones; the last hit decides.
void TouchMovement::tick() {
    probe({1.0f, 0.0f, 0.0f});
    probe({-1.0f, 0.0f, 0.0f});
    probe({0.0f, 1.0f, 0.0f});
    probe({0.0f, -1.0f, 0.0f});
}

void TouchMovement::probe(glm::vec3 localAxis) {
    const glm::vec3 origin = object().position();
    const glm::vec3 direction = object().transformDirection(localAxis);
    const engine::HitRecord hit =
        ProbeRay::cast(runtime(), origin, direction, rayDistance, GridLayer);
    if (hit) object().setPosition(hit.object->position());
}
