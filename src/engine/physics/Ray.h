// A ray in world space: an origin and a direction (not necessarily unit).
#pragma once

#include <glm/vec3.hpp>

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    glm::vec3 pointAt(float distance) const;
};

}  // namespace engine
