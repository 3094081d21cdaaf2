#include "play/RoamFence.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"

void RoamFence::lateTick() {
    if (!head) return;
    const glm::vec3 at = head->position();
    const glm::vec3 heading = head->forward();
    glm::vec3 turned = heading;
    if ((at.x < low.x && heading.x < 0.0f) || (at.x > high.x && heading.x > 0.0f)) {
        turned.x = -turned.x;
    }
    if ((at.y < low.y && heading.y < 0.0f) || (at.y > high.y && heading.y > 0.0f)) {
        turned.y = -turned.y;
    }
    if (turned == heading) return;
    // The turn about the head's own up axis (the board's normal) that takes
    // the heading onto its mirror image; straight back is half a turn.
    const glm::vec3 axis = head->up();
    const float angle =
        std::atan2(glm::dot(glm::cross(heading, turned), axis), glm::dot(heading, turned));
    head->setRotation(glm::angleAxis(angle, axis) * head->rotation());
}
