#include "engine/physics/CollisionVolume.h"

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

glm::dquat rotationOf(const CollisionShape& shape) {
    return glm::dquat(shape.rotation.w, shape.rotation.x, shape.rotation.y, shape.rotation.z);
}

}  // namespace

// Worked out from the rotation each time (exactly as often as it is needed),
// rather than kept in every collider's slot. Most boxes are not turned.
glm::dmat3 CollisionVolume::axes() const {
    const glm::quat& turn = shape_.rotation;
    if (turn.w == 1.0f && turn.x == 0.0f && turn.y == 0.0f && turn.z == 0.0f) {
        return glm::dmat3(1.0);
    }
    const glm::dquat rotation = rotationOf(shape_);
    const double length = glm::length(rotation);
    if (!std::isfinite(length) || !(length > 0.0)) return glm::dmat3(1.0);
    return glm::mat3_cast(rotation / length);
}

bool BoundingBox::overlaps(const BoundingBox& other) const {
    return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y &&
           other.min.y <= max.y && min.z <= other.max.z && other.min.z <= max.z;
}

CollisionVolume::CollisionVolume(const CollisionShape& shape) : shape_(shape) {
    glm::dvec3 extent{0.0};
    if (isSphere()) {
        extent = glm::dvec3(radius());
        valid_ = std::isfinite(radius());
    } else {
        const double length = glm::length(rotationOf(shape));
        const glm::dvec3 half = this->half();
        valid_ = std::isfinite(length) && length > 0.0 && isFinite(half);
        const glm::dmat3 axes = this->axes();
        for (int axis = 0; axis < 3; ++axis) {
            for (int world = 0; world < 3; ++world) {
                extent[world] += std::abs(axes[axis][world]) * half[axis];
            }
        }
    }
    valid_ = valid_ && isFinite(center());
    bounds_ = BoundingBox{center() - extent, center() + extent};
}

std::optional<double> CollisionVolume::rayEntry(glm::dvec3 origin, glm::dvec3 unitDirection) const {
    if (!valid_) return std::nullopt;
    return isSphere() ? sphereRayEntry(origin, unitDirection) : boxRayEntry(origin, unitDirection);
}

std::optional<double> CollisionVolume::boxRayEntry(glm::dvec3 origin,
                                                   glm::dvec3 unitDirection) const {
    const glm::dmat3 toLocal = glm::transpose(axes());
    const glm::dvec3 start = toLocal * (origin - center());
    const glm::dvec3 half = this->half();
    const glm::dvec3 direction = toLocal * unitDirection;
    double enter = -std::numeric_limits<double>::infinity();
    double leave = std::numeric_limits<double>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        if (direction[axis] == 0.0) {
            // Parallel to this slab: a ray in a face plane runs along the face
            // without entering through it.
            if (std::abs(start[axis]) >= half[axis]) return std::nullopt;
            continue;
        }
        double near = (-half[axis] - start[axis]) / direction[axis];
        double far = (half[axis] - start[axis]) / direction[axis];
        if (near > far) std::swap(near, far);
        enter = std::max(enter, near);
        leave = std::min(leave, far);
    }
    return entryAhead(enter, leave);
}

std::optional<double> CollisionVolume::sphereRayEntry(glm::dvec3 origin,
                                                      glm::dvec3 unitDirection) const {
    const glm::dvec3 offset = origin - center();
    const double along = glm::dot(offset, unitDirection);
    const double discriminant = along * along - (glm::dot(offset, offset) - radius() * radius());
    if (discriminant < 0.0) return std::nullopt;
    const double halfChord = std::sqrt(discriminant);
    return entryAhead(-along - halfChord, -along + halfChord);
}

bool CollisionVolume::overlaps(const CollisionVolume& other) const {
    if (!valid_ || !other.valid_) return false;
    if (isSphere()) {
        return other.isSphere() ? sphereOverlapsSphere(other) : sphereOverlapsBox(other);
    }
    return other.isSphere() ? other.sphereOverlapsBox(*this) : boxOverlapsBox(other);
}

bool CollisionVolume::sphereOverlapsSphere(const CollisionVolume& other) const {
    const double reach = radius() + other.radius() - contactTolerance;
    return reach > 0.0 && glm::length(other.center() - center()) < reach;
}

bool CollisionVolume::sphereOverlapsBox(const CollisionVolume& box) const {
    const glm::dvec3 local = glm::transpose(box.axes()) * (center() - box.center());
    const glm::dvec3 closest = glm::clamp(local, -box.half(), box.half());
    if (closest != local) return glm::length(local - closest) < radius() - contactTolerance;
    // The centre is inside the box: the depth is the radius plus the way to the
    // nearest face.
    const glm::dvec3 inward = box.half() - glm::abs(local);
    return radius() + std::min({inward.x, inward.y, inward.z}) > contactTolerance;
}

// Separating axis test over the 3 + 3 face normals and the 9 edge cross
// products, worked in this box's frame: `turn` holds the other box's axes
// there. Each axis compares the two projected radii with the projected gap
// between the centres, in units of the axis' length.
bool CollisionVolume::boxOverlapsBox(const CollisionVolume& other) const {
    const glm::dmat3 toLocal = glm::transpose(axes());
    const glm::dmat3 turn = toLocal * other.axes();
    glm::dmat3 size;  // |turn|, the weights of projected radii
    for (int i = 0; i < 3; ++i) size[i] = glm::abs(turn[i]);
    const glm::dvec3 gap = toLocal * (other.center() - center());
    const glm::dvec3 a = half();
    const glm::dvec3 b = other.half();
    // turn[j][i] is this box's axis i against the other's axis j.
    auto separated = [](double radii, double distance, double length) {
        return radii - std::abs(distance) <= contactTolerance * length;
    };
    for (int i = 0; i < 3; ++i) {
        const double theirs = b.x * size[0][i] + b.y * size[1][i] + b.z * size[2][i];
        if (separated(a[i] + theirs, gap[i], 1.0)) return false;
    }
    int zeros = 0;
    for (int j = 0; j < 3; ++j) {
        if (separated(glm::dot(a, size[j]) + b[j], glm::dot(gap, turn[j]), 1.0)) return false;
        zeros += (turn[j].x == 0.0) + (turn[j].y == 0.0) + (turn[j].z == 0.0);
    }
    // Boxes square to each other (cells, most markers): edge axes repeat the faces.
    if (zeros == 6) return true;
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const double length = std::sqrt(turn[j][i1] * turn[j][i1] + turn[j][i2] * turn[j][i2]);
            // Near-parallel edges give no axis of their own; the faces cover them.
            if (length < 1e-9) continue;
            const double radii = a[i1] * size[j][i2] + a[i2] * size[j][i1] + b[j1] * size[j2][i] +
                                 b[j2] * size[j1][i];
            const double distance = gap[i2] * turn[j][i1] - gap[i1] * turn[j][i2];
            if (separated(radii, distance, length)) return false;
        }
    }
    return true;
}

}  // namespace engine
