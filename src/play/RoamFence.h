// Keeps a free-roaming piece on its board: when its head has left the board's
// rectangle and still heads away from it, its heading is mirrored at that
// edge, so it turns back in as off a wall and never roams out of view.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

class RoamFence : public engine::Component {
public:
    // The roaming head, and the board's corners in world units (x, y).
    engine::SceneObject* head = nullptr;
    glm::vec2 low{0.0f};
    glm::vec2 high{0.0f};

    std::string_view typeName() const override { return "RoamFence"; }
    // After the ticks, where the head has made this frame's move.
    void lateTick() override;
};
