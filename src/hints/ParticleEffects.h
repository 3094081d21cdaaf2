// The level's confetti: hidden at set-up, shown when the level is won.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

class ParticleEffects : public engine::Component {
public:
    static inline ParticleEffects* instance = nullptr;
    engine::SceneObject* confetti = nullptr;

    std::string_view typeName() const override { return "ParticleEffects"; }
    void onCreate() override { instance = this; }
    void onDestroy() override;
    void setUp() override;
    void ConfettiEnable();
};
