/*
 * Turns a collision shape into a sphere or a rotated box in double precision and answers ray and
 * overlap queries on it. The constructor settles validity, axes and bounds, and the queries only
 * read them; an invalid volume is never hit and overlaps nothing. The columns of axes_ are the
 * box's own directions in world space, so their transpose carries a point into the box's frame.
 * Overlap needs a depth above contactTolerance, so resting contact does not count.
 */
#include "engine/CollisionVolume.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

namespace engine {
namespace {

bool isFinite(glm::dvec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Accepts the stretch [enter, leave] of a ray within a closed volume as a hit
// when it begins ahead of the origin. An origin inside or on the surface gives
// enter <= 0, so such a volume is never reported, not even its far side.
std::optional<double> entryAhead(double enter, double leave) {
    if (!(enter <= leave) || enter <= CollisionVolume::surfaceTolerance) return std::nullopt;
    return enter;
}

}  // namespace

// Closed comparison: boxes that merely share a face, edge or corner overlap, unlike the volume
// tests below.
bool BoundingBox::overlaps(const BoundingBox& other) const {
    return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y &&
           other.min.y <= max.y && min.z <= other.max.z && other.min.z <= max.z;
}

CollisionVolume::CollisionVolume(const CollisionShape& shape)
    : kind_(shape.kind), center_(shape.center) {
    glm::dvec3 extent{0.0};
    if (isSphere()) {
        radius_ = std::abs(double(shape.radius));
        extent = glm::dvec3(radius_);
        valid_ = std::isfinite(radius_);
    } else {
        const glm::dquat rotation(shape.rotation.w, shape.rotation.x, shape.rotation.y,
                                  shape.rotation.z);
        // The rotation need not arrive normalised, but a zero or non-finite length has no
        // direction to recover and makes the volume invalid instead of being divided by.
        const double length = glm::length(rotation);
        half_ = glm::abs(glm::dvec3(shape.halfExtents));
        valid_ = std::isfinite(length) && length > 0.0 && isFinite(half_);
        if (valid_) axes_ = glm::mat3_cast(rotation / length);
        // Each world extent sums what the three box axes reach along it. Half extents (2, 1, 1)
        // turned 45 degrees about z give about 1.41 + 0.71 = 2.12 in x and y, and 1 in z.
        for (int axis = 0; axis < 3; ++axis) {
            for (int world = 0; world < 3; ++world) {
                extent[world] += std::abs(axes_[axis][world]) * half_[axis];
            }
        }
    }
    valid_ = valid_ && isFinite(center_);
    bounds_ = BoundingBox{center_ - extent, center_ + extent};
}

std::optional<double> CollisionVolume::rayEntry(glm::dvec3 origin,
                                                glm::dvec3 unitDirection) const {
    if (!valid_) return std::nullopt;
    return isSphere() ? sphereRayEntry(origin, unitDirection)
                      : boxRayEntry(origin, unitDirection);
}

std::optional<double> CollisionVolume::boxRayEntry(glm::dvec3 origin,
                                                   glm::dvec3 unitDirection) const {
    const glm::dmat3 toLocal = glm::transpose(axes_);
    // Rotation keeps lengths, so with a unit direction the distances found in the box's frame are
    // world distances.
    const glm::dvec3 start = toLocal * (origin - center_);
    const glm::dvec3 direction = toLocal * unitDirection;
    double enter = -std::numeric_limits<double>::infinity();
    double leave = std::numeric_limits<double>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        if (direction[axis] == 0.0) {
            // Parallel to this slab: a ray in a face plane runs along the face
            // without entering through it.
            if (std::abs(start[axis]) >= half_[axis]) return std::nullopt;
            continue;
        }
        // Distances to the two faces of this slab; a negative direction meets them in reverse,
        // hence the swap. The ray is inside the box only while inside all three slabs. From x = -5
        // along +x, a centred box of half extent 1 gives 4 and 6, so the entry is 4.
        double near = (-half_[axis] - start[axis]) / direction[axis];
        double far = (half_[axis] - start[axis]) / direction[axis];
        if (near > far) std::swap(near, far);
        enter = std::max(enter, near);
        leave = std::min(leave, far);
    }
    return entryAhead(enter, leave);
}

std::optional<double> CollisionVolume::sphereRayEntry(glm::dvec3 origin,
                                                      glm::dvec3 unitDirection) const {
    const glm::dvec3 offset = origin - center_;
    // Solves the quadratic for a unit direction. From 5 units before the centre of a sphere of
    // radius 1, aimed at it, along is -5, the discriminant 25 - 24 = 1, and the ray enters at 4
    // and leaves at 6.
    const double along = glm::dot(offset, unitDirection);
    const double discriminant = along * along - (glm::dot(offset, offset) - radius_ * radius_);
    if (discriminant < 0.0) return std::nullopt;
    const double halfChord = std::sqrt(discriminant);
    return entryAhead(-along - halfChord, -along + halfChord);
}

bool CollisionVolume::overlaps(const CollisionVolume& other) const {
    if (!valid_ || !other.valid_) return false;
    if (isSphere()) {
        return other.isSphere() ? sphereOverlapsSphere(other) : sphereOverlapsBox(other);
    }
    // The mixed test is written from the sphere's side, so a box swaps the roles.
    return other.isSphere() ? other.sphereOverlapsBox(*this) : boxOverlapsBox(other);
}

bool CollisionVolume::sphereOverlapsSphere(const CollisionVolume& other) const {
    const double reach = radius_ + other.radius_ - contactTolerance;
    return reach > 0.0 && glm::length(other.center_ - center_) < reach;
}

bool CollisionVolume::sphereOverlapsBox(const CollisionVolume& box) const {
    const glm::dvec3 local = glm::transpose(box.axes_) * (center_ - box.center_);
    // Clamping gives the box point nearest to the sphere's centre and changes nothing when the
    // centre is inside, which the exact comparison below relies on.
    const glm::dvec3 closest = glm::clamp(local, -box.half_, box.half_);
    if (closest != local) return glm::length(local - closest) < radius_ - contactTolerance;
    // The centre is inside the box: the depth is the radius plus the way to the
    // nearest face.
    const glm::dvec3 inward = box.half_ - glm::abs(local);
    // With radius 1, half extents (3, 2, 2) and the centre at (2.5, 0, 0), the depth is 1 + 0.5 =
    // 1.5.
    return radius_ + std::min({inward.x, inward.y, inward.z}) > contactTolerance;
}

// Separating axis test over the 3 + 3 face normals and 9 edge cross products.
bool CollisionVolume::boxOverlapsBox(const CollisionVolume& other) const {
    for (int axis = 0; axis < 3; ++axis) {
        if (separatesBoxes(axes_[axis], other) || separatesBoxes(other.axes_[axis], other)) {
            return false;
        }
    }
    for (int mine = 0; mine < 3; ++mine) {
        for (int theirs = 0; theirs < 3; ++theirs) {
            if (separatesBoxes(glm::cross(axes_[mine], other.axes_[theirs]), other)) return false;
        }
    }
    // Convex boxes with no separating axis among these must overlap.
    return true;
}

bool CollisionVolume::separatesBoxes(glm::dvec3 axis, const CollisionVolume& other) const {
    const double length = glm::length(axis);
    // Near-parallel edges give no axis of their own; the face normals cover them.
    if (length < 1e-9) return false;
    // Unit length makes the depth below a world distance that can be held against
    // contactTolerance. Two boxes reaching 1 each along the axis, with centres 1.5 apart, overlap
    // on it by 0.5.
    const glm::dvec3 unitAxis = axis / length;
    const double gap = std::abs(glm::dot(other.center_ - center_, unitAxis));
    return projectedRadius(unitAxis) + other.projectedRadius(unitAxis) - gap <= contactTolerance;
}

// Half the length of the box's shadow on the axis. A cube of half extent 1 reaches 1 along its own
// axis but about 1.41 along a face diagonal.
double CollisionVolume::projectedRadius(glm::dvec3 unitAxis) const {
    double radius = 0.0;
    for (int axis = 0; axis < 3; ++axis) {
        radius += half_[axis] * std::abs(glm::dot(axes_[axis], unitAxis));
    }
    return radius;
}

}  // namespace engine
