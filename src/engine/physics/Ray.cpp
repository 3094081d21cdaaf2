/*
 * Finds ray points by world distance, whatever the direction's length.
 */
#include "engine/physics/Ray.h"

#include <glm/geometric.hpp>

namespace engine {

glm::vec3 Ray::pointAt(float distance) const {
    return origin + glm::normalize(direction) * distance;
}

}  // namespace engine
