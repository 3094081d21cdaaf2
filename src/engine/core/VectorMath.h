// Vector and rotation helpers the game uses: clamped blends, move-towards,
// spherical interpolation and look rotations.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// a + (b - a) * clamp(t, 0, 1), per coordinate.
glm::vec3 blend(glm::vec3 a, glm::vec3 b, float t);
// b when a is within `maxStep` of b, else a point maxStep further toward b.
glm::vec3 moveTowards(glm::vec3 a, glm::vec3 b, float maxStep);
// Spherical interpolation of two points seen from the world origin: the
// direction turns by the fraction t (clamped to 0..1) of the angle between
// them and the length is interpolated linearly.
glm::vec3 slerpFromOrigin(glm::vec3 a, glm::vec3 b, float t);
// Spherical interpolation of rotations by t clamped to 0..1.
glm::quat slerpClamped(glm::quat from, glm::quat to, float t);
// The rotation whose +z looks along `forward` with +y as near `up` as it can;
// identity for a zero direction.
glm::quat lookRotation(glm::vec3 forward, glm::vec3 up = glm::vec3(0.0f, 1.0f, 0.0f));

}  // namespace engine
