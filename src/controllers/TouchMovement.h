// A piece the player drags on both axes by the pointer's travel; every tick
// its four probe rays snap it onto any grid-layer object they reach.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

class TouchMovement : public engine::Component {
public:
    float dragSpeed = 0.15f;
    float rayDistance = 0.0f;
    std::uint32_t GridLayer = 0;

    std::string_view typeName() const override { return "TouchMovement"; }
    void onPointerDown() override;
    void onPointerDrag() override;
    void tick() override;

private:
    void probe(glm::vec3 localAxis);

    glm::vec3 lastMousePosition{0.0f};
};
