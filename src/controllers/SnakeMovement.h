// A free-roaming snake of separate body parts: the head always moves forward,
// the "Horizontal" axis steers it and W doubles its speed; every later part
// jumps half-way toward the part in front once the gap is wide enough. At
// set-up the body grows to startSize parts copied from a template.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

class SnakeMovement : public engine::Component {
public:
    // Element 0 is the head; each later element follows the one before it.
    std::vector<engine::SceneObject*> bodyParts;
    float minDist = 0.25f;
    float speed = 1.0f;
    float rotSpeed = 50.0f;
    // Kept inactive in the scene; copies are switched on as they are made.
    engine::SceneObject* bodyTemplate = nullptr;
    int startSize = 0;

    std::string_view typeName() const override { return "SnakeMovement"; }
    void setUp() override;
    void tick() override;

    void Movement();
    void AddSnakeBodyPart();

private:
    void follow(float currentSpeed);

    float distance = 0.0f;
    engine::SceneObject* CurrentBodyPart = nullptr;
    engine::SceneObject* previousBodyPart = nullptr;
};
