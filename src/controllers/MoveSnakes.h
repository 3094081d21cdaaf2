// A piece that publishes which of its four neighbouring directions hold a
// grid-layer collider within reach, follows horizontal pointer drags, and
// snaps onto a "Grid" cell whose trigger volume it enters.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

class MoveSnakes : public engine::Component {
public:
    // Size of "Mouse X" and "Mouse Y" below which the drag rule counts an axis as still.
    static constexpr float axisThreshold = 0.05f;

    float rayDistance = 0.0f;
    std::uint32_t GridLayer = 0;
    float dragSpeed = 0.15f;
    bool CanMoveRight = false;
    bool CanMoveLeft = false;
    bool CanMoveUp = false;
    bool CanMoveDown = false;

    std::string_view typeName() const override { return "MoveSnakes"; }
    void onPointerDown() override;
    void onPointerDrag() override;
    void tick() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    bool probe(glm::vec3 localAxis);

    glm::vec3 lastMousePosition{0.0f};
};
