#include "controllers/SnakeMovement.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/VectorMath.h"
#include "engine/input/Input.h"

void SnakeMovement::setUp() {
    if (bodyParts.empty()) return;
    for (int i = 0; i < startSize - 1; ++i) AddSnakeBodyPart();
}

void SnakeMovement::tick() {
    Movement();
}

void SnakeMovement::AddSnakeBodyPart() {
    if (bodyParts.empty() || !bodyTemplate) return;
    const engine::SceneObject& tail = *bodyParts.back();
    engine::SceneObject& part = object().scene().copyObject(*bodyTemplate, &object());
    part.setPosition(tail.position());
    part.setRotation(tail.rotation());
    part.setActive(true);
    bodyParts.push_back(&part);
}

// The smoothed frame time drives only the head's forward motion; steering
// and following use the plain frame time.
void SnakeMovement::Movement() {
    if (bodyParts.empty()) return;
    engine::Runtime& game = runtime();
    const float currentSpeed = game.input().keyHeld(engine::Key::W) ? speed + speed : speed;
    engine::SceneObject& head = *bodyParts.front();
    head.setPosition(head.position() + head.forward() * currentSpeed * game.smoothDeltaTime());
    const float steering = game.input().axis("Horizontal");
    if (steering != 0.0f) {
        const float degrees = rotSpeed * frameTime() * steering;
        head.setRotation(head.rotation() *
                         glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)));
    }
    follow(currentSpeed);
}

// Front to back, so a part follows where its predecessor got to this frame.
// A part jumps half-way or stays: the factor is a test, not a blend amount.
void SnakeMovement::follow(float currentSpeed) {
    const float headHeight = bodyParts.front()->position().y;
    for (std::size_t i = 1; i < bodyParts.size(); ++i) {
        CurrentBodyPart = bodyParts[i];
        previousBodyPart = bodyParts[i - 1];
        distance = glm::distance(CurrentBodyPart->position(), previousBodyPart->position());
        glm::vec3 target = previousBodyPart->position();
        target.y = headHeight;
        const float factor = frameTime() * distance / minDist * currentSpeed;
        if (factor <= 0.5f) continue;
        CurrentBodyPart->setPosition(
            engine::slerpFromOrigin(CurrentBodyPart->position(), target, 0.5f));
        CurrentBodyPart->setRotation(
            engine::slerpClamped(CurrentBodyPart->rotation(), previousBodyPart->rotation(), 0.5f));
    }
}
