/*
 * Builds the sphere's world shape, carrying the centre through the object's full transform.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {

void SphereCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

CollisionShape SphereCollider::worldShape() const {
    const glm::vec3 worldCenter = glm::vec3(object().localToWorld() * glm::vec4(center_, 1.0f));
    const glm::vec3 scale = object().lossyScale();
    // Mirrored axes count by size: a scale of (-3, 1, 2) turns radius 0.5 into 1.5.
    const float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    return CollisionShape::sphere(worldCenter, radius_ * largest);
}

}  // namespace engine
