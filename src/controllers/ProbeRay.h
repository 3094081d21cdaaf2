// One probe ray of a piece controller: a ray cast against a layer mask that
// draws its debug line, red to the hit point or blue to full length.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/physics/HitRecord.h"

namespace engine {
class Runtime;
}

class ProbeRay {
public:
    static engine::HitRecord cast(engine::Runtime& runtime, glm::vec3 origin, glm::vec3 direction,
                                  float distance, std::uint32_t layerMask);
};
