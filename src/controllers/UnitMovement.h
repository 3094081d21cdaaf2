// A piece the player drags only on the axes a recent swipe opened (the four
// direction flags the swipe listener raises and lowers). Its probe rays, from
// four origin objects, only draw debug lines. It remembers where the piece was
// last released.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

class UnitMovement : public engine::Component {
public:
    // The UnitMovement whose set-up ran last; empty once it is destroyed.
    static inline UnitMovement* instance = nullptr;

    float rayDistance = 0.0f;
    std::uint32_t GridLayer = 0;
    engine::SceneObject* LeftRayCastPos = nullptr;
    engine::SceneObject* RightRayCastPos = nullptr;
    engine::SceneObject* UpRayCastPos = nullptr;
    engine::SceneObject* DownRayCastPos = nullptr;
    float dragSpeed = 0.15f;
    bool isUp = false;
    bool isDown = false;
    bool isLeft = false;
    bool isRight = false;

    std::string_view typeName() const override { return "UnitMovement"; }
    void setUp() override;
    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;
    void tick() override;
    void onDestroy() override;

    // Logs the direction of travel along x since the last release.
    void DirectionDetection();

private:
    void probe(const engine::SceneObject* origin, glm::vec3 localAxis);

    glm::vec3 lastMousePosition{0.0f};
    glm::vec3 currentPos{0.0f};
};
