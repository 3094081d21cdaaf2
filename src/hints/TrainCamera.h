// Turns a camera, frame after frame, toward a point fixed in a target's axes.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

class TrainCamera : public engine::Component {
public:
    engine::SceneObject* target = nullptr;
    glm::vec3 offset{0.0f};
    float speed = 1.0f;

    std::string_view typeName() const override { return "TrainCamera"; }
    void onCreate() override;
    void lateTick() override;

private:
    engine::SceneObject* trs = nullptr;
};
