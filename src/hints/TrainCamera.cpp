/*
 * Eases the rotation of its own object toward an aim point after the target has moved.
 */
#include "hints/TrainCamera.h"

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/VectorMath.h"

void TrainCamera::onCreate() {
    trs = &object();
}

// An aim point on the camera itself leaves the rotation as it is.
void TrainCamera::lateTick() {
    if (!target || !trs) return;
    // The offset is measured along the target's own axes, so the aim point turns with it.
    const glm::vec3 aim = target->position() + target->right() * offset.x +
                          target->up() * offset.y + target->forward() * offset.z;
    const glm::vec3 look = aim - trs->position();
    if (glm::length(look) < 1e-6f) return;
    const glm::quat desired = engine::lookRotation(look, {0.0f, 1.0f, 0.0f});
    // The last argument is the share of the remaining turn: a frame time of 0.02 at speed 5 gives
    // 0.1.
    trs->setRotation(engine::slerpClamped(trs->rotation(), desired, frameTime() * speed));
}
