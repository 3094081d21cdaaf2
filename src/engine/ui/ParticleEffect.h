// A particle effect that plays while its object is active; the front end
// animates the particles from the time it was shown.
#pragma once

#include <memory>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine {

class ParticleEffect : public Component {
public:
    int particleCount = 120;
    float durationSeconds = 3.0f;
    // Game time at which the effect last started playing.
    double startedAt = 0.0;

    std::string_view typeName() const override { return "ParticleEffect"; }
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<ParticleEffect>(*this);
    }
    void onEnable() override;
};

}  // namespace engine
