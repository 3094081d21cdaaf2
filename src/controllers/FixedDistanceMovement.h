// Follows the pointer while its object is dragged through the event system,
// halving its distance to the pointer at every drag event; OnEndDrag logs a
// finished drag and classifies it into one of four directions.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/input/DragHandler.h"

namespace engine {
class SceneObject;
}

class FixedDistanceMovement : public engine::Component, public engine::DragHandler {
public:
    enum class DraggedDirection : std::int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

    float dragSpeed = 0.15f;
    engine::SceneObject* Player = nullptr;

    std::string_view typeName() const override { return "FixedDistanceMovement"; }
    // Registered for drag events only: the end of a drag does not reach
    // OnEndDrag unless a scene binds it.
    void onDrag(const engine::PointerEvent& event) override { OnDrag(event); }

    void OnDrag(const engine::PointerEvent& event);
    void OnEndDrag(const engine::PointerEvent& event);

private:
    DraggedDirection GetDragDirection(glm::vec3 dragVector);

    // Kept with the designer fields; no operation reads it.
    [[maybe_unused]] glm::vec3 lastMousePosition{0.0f};
};
