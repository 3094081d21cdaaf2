/*
 * Pairs a runtime ray cast with a debug line and returns the hit record unchanged, misses
 * included.
 */
#include "controllers/ProbeRay.h"

#include <glm/vec4.hpp>

#include "engine/core/Runtime.h"
#include "engine/physics/Ray.h"
#include "engine/ui/DebugDraw.h"

namespace {
constexpr glm::vec4 red{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 blue{0.0f, 0.0f, 1.0f, 1.0f};
}  // namespace

engine::HitRecord ProbeRay::cast(engine::Runtime& runtime, glm::vec3 origin, glm::vec3 direction,
                                 float distance, std::uint32_t layerMask) {
    const engine::HitRecord hit = runtime.rayCast({origin, direction}, distance, layerMask);
    if (hit) {
        runtime.debug().line(origin, hit.point, red);
    } else {
        // This line spans exactly distance units only when direction has unit length; callers pass
        // it already scaled.
        runtime.debug().line(origin, origin + direction * distance, blue);
    }
    return hit;
}
