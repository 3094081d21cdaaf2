/*
 * Derives the world-space box on request and passes each changed size or centre on through
 * shapeChanged().
 */
#include "engine/physics/BoxCollider.h"

#include <glm/common.hpp>

#include "engine/core/SceneObject.h"

namespace engine {

void BoxCollider::setSize(glm::vec3 size) {
    size_ = size;
    shapeChanged();
}

void BoxCollider::setCenter(glm::vec3 center) {
    center_ = center;
    shapeChanged();
}

CollisionShape BoxCollider::worldShape() const {
    const glm::vec3 worldCenter = glm::vec3(object().localToWorld() * glm::vec4(center_, 1.0f));
    // A mirroring scale gives a negative product, hence the magnitude: size 2 at scale -3 gives
    // half 3.
    const glm::vec3 half = glm::abs(size_ * object().lossyScale()) * 0.5f;
    return CollisionShape::box(worldCenter, half, object().rotation());
}

}  // namespace engine
