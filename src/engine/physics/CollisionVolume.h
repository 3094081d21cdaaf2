// A collider's volume in double precision, ready for exact queries: where a
// ray enters it and whether it strictly overlaps another volume.
#pragma once

#include <cmath>
#include <optional>

#include <glm/common.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

// An axis-aligned box; used by the broadphase.
struct BoundingBox {
    glm::dvec3 min{0.0};
    glm::dvec3 max{0.0};

    bool overlaps(const BoundingBox& other) const;
};

class CollisionVolume {
public:
    // Two volumes overlap only when they interpenetrate deeper than this;
    // volumes that merely touch (or nearly touch) do not.
    static constexpr double contactTolerance = 1e-5;
    // A ray whose origin lies closer than this to a surface starts on it.
    static constexpr double surfaceTolerance = 1e-6;

    CollisionVolume() = default;
    // Negative sizes count as their magnitude; a shape with a non-finite number
    // or a zero rotation quaternion gives an invalid volume.
    explicit CollisionVolume(const CollisionShape& shape);

    bool isValid() const { return valid_; }
    // The shape the volume was made from, as given.
    const CollisionShape& shape() const { return shape_; }
    const BoundingBox& bounds() const { return bounds_; }

    // Distance along the unit direction at which the ray reaches the volume
    // from outside (touching an edge counts; running along a face plane does
    // not). Nothing when it misses or starts inside or on the surface.
    std::optional<double> rayEntry(glm::dvec3 origin, glm::dvec3 unitDirection) const;
    bool overlaps(const CollisionVolume& other) const;

private:
    std::optional<double> boxRayEntry(glm::dvec3 origin, glm::dvec3 unitDirection) const;
    std::optional<double> sphereRayEntry(glm::dvec3 origin, glm::dvec3 unitDirection) const;
    bool sphereOverlapsSphere(const CollisionVolume& other) const;
    bool sphereOverlapsBox(const CollisionVolume& box) const;
    bool boxOverlapsBox(const CollisionVolume& other) const;
    bool isSphere() const { return shape_.kind == CollisionShape::Kind::Sphere; }
    // The shape's sizes in double precision (exact), worked out where used
    // rather than stored a second time beside the shape.
    glm::dvec3 center() const { return glm::dvec3(shape_.center); }
    glm::dvec3 half() const { return glm::abs(glm::dvec3(shape_.halfExtents)); }
    double radius() const { return std::abs(double(shape_.radius)); }

    // Columns: the box's local axes in world space (the identity where the
    // rotation is unusable).
    glm::dmat3 axes() const;

    CollisionShape shape_;
    BoundingBox bounds_;
    bool valid_ = false;
};

}  // namespace engine
