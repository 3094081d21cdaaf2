/*
 * Interpolation, stepping and look rotations on glm types, as free functions without shared state.
 * Fractions are clamped to 0..1, and near-zero lengths are handled apart before a division or
 * normalize could yield NaN.
 */
#include "engine/core/VectorMath.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

glm::vec3 blend(glm::vec3 a, glm::vec3 b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

glm::vec3 moveTowards(glm::vec3 a, glm::vec3 b, float maxStep) {
    const glm::vec3 toTarget = b - a;
    const float distance = glm::length(toTarget);
    // The zero test still matters when maxStep is negative: it keeps the division below from being
    // 0/0.
    if (distance <= maxStep || distance == 0.0f) return b;
    return a + toTarget / distance * maxStep;
}

glm::vec3 slerpFromOrigin(glm::vec3 a, glm::vec3 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float lengthA = glm::length(a);
    const float lengthB = glm::length(b);
    // A point at the origin has no direction to turn, so the blend is linear.
    if (lengthA < 1e-6f || lengthB < 1e-6f) return a + (b - a) * t;
    const glm::vec3 from = a / lengthA;
    const glm::vec3 to = b / lengthB;
    const float cosine = std::clamp(glm::dot(from, to), -1.0f, 1.0f);
    // The part of `to` perpendicular to `from`; it vanishes when the two are parallel or opposite.
    glm::vec3 across = to - from * cosine;
    if (glm::length(across) < 1e-6f) {
        if (cosine > 0.0f) return from * (lengthA + (lengthB - lengthA) * t);
        // Opposite directions: turn through any plane that holds them.
        across =
            glm::cross(from, std::abs(from.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
    }
    across = glm::normalize(across);
    // From (2,0,0) to (0,4,0) at t = 0.5 the angle is 45 degrees and the length 3, giving about
    // (2.12, 2.12, 0).
    const float angle = std::acos(cosine) * t;
    return (from * std::cos(angle) + across * std::sin(angle)) *
           (lengthA + (lengthB - lengthA) * t);
}

glm::quat slerpClamped(glm::quat from, glm::quat to, float t) {
    return glm::slerp(from, to, std::clamp(t, 0.0f, 1.0f));
}

glm::quat lookRotation(glm::vec3 forward, glm::vec3 up) {
    if (glm::length(forward) < 1e-6f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 z = glm::normalize(forward);
    glm::vec3 x = glm::cross(up, z);
    // With `up` parallel to `forward` the cross product vanishes; world x stands in, then world z
    // if `forward` lies along x.
    if (glm::length(x) < 1e-6f) x = glm::cross(glm::vec3(1.0f, 0.0f, 0.0f), z);
    if (glm::length(x) < 1e-6f) x = glm::cross(glm::vec3(0.0f, 0.0f, 1.0f), z);
    x = glm::normalize(x);
    const glm::vec3 y = glm::cross(z, x);
    return glm::quat_cast(glm::mat3(x, y, z));
}

}  // namespace engine
