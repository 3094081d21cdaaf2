/*
 * Converts between screen pixels and world space from the object's position and rotation and the
 * current screen size. Both directions go through coordinates running from -1 to 1 across the
 * view, scaled by the half extents at a depth.
 */
#include "engine/ui/Camera.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace engine {

glm::vec2 Camera::screen() const {
    return runtime().screenSize();
}

// Half width and height of the view at a depth (the depth is ignored when
// orthographic).
glm::vec2 Camera::halfExtentsAt(float depth) const {
    const glm::vec2 size = screen();
    // A screen without height counts as square, which avoids dividing by zero.
    const float aspect = size.y > 0.0f ? size.x / size.y : 1.0f;
    const float halfHeight =
        orthographic ? orthographicSize : depth * std::tan(glm::radians(fieldOfView) * 0.5f);
    return {halfHeight * aspect, halfHeight};
}

Ray Camera::screenPointToRay(glm::vec2 screenPoint) const {
    const glm::vec2 size = screen();
    // On a 1080 pixel wide screen, x = 810 gives 810 / 1080 * 2 - 1 = 0.5, halfway from the centre
    // to the right edge.
    const glm::vec2 ndc = screenPoint / size * 2.0f - 1.0f;
    const SceneObject& self = object();
    const glm::quat turn = self.rotation();
    const glm::vec3 right = turn * glm::vec3(1, 0, 0);
    const glm::vec3 up = turn * glm::vec3(0, 1, 0);
    const glm::vec3 forward = turn * glm::vec3(0, 0, 1);
    if (orthographic) {
        const glm::vec2 half = halfExtentsAt(1.0f);
        // Orthographic rays are parallel: the pixel shifts the origin, which starts on the near
        // plane, and not the direction.
        const glm::vec3 origin =
            self.position() + right * (ndc.x * half.x) + up * (ndc.y * half.y) + forward * nearClip;
        return Ray{origin, forward};
    }
    // At depth 1 the half extents are the slopes of the view's edges, so they can be added
    // straight to the unit forward vector.
    const glm::vec2 half = halfExtentsAt(1.0f);
    const glm::vec3 direction =
        glm::normalize(forward + right * (ndc.x * half.x) + up * (ndc.y * half.y));
    return Ray{self.position(), direction};
}

glm::vec3 Camera::worldToScreenPoint(glm::vec3 world) const {
    const SceneObject& self = object();
    // Undoing the rotation puts the point in the camera's own axes, where z is the depth.
    const glm::vec3 local = glm::inverse(self.rotation()) * (world - self.position());
    const glm::vec2 half = halfExtentsAt(orthographic ? 1.0f : local.z);
    const glm::vec2 ndc{local.x / half.x, local.y / half.y};
    const glm::vec2 pixel = (ndc + 1.0f) * 0.5f * screen();
    return {pixel.x, pixel.y, local.z};
}

float Camera::worldUnitsPerPixel() const {
    const glm::vec2 size = screen();
    return size.y > 0.0f ? 2.0f * halfExtentsAt(1.0f).y / size.y : 0.0f;
}

}  // namespace engine
