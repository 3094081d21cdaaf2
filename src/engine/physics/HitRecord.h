// The answer of a ray cast against the scene: the collider hit, its object,
// the hit point and the distance. Empty (no collider) after a miss.
#pragma once

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class SceneObject;

struct HitRecord {
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    glm::vec3 point{0.0f};
    float distance = 0.0f;

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
