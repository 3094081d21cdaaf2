// The main camera's projection for drawing: world points to the engine's
// screen pixels (y up) and the size of one world unit in pixels.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Camera;
}

namespace draw {

class WorldView {
public:
    explicit WorldView(const engine::Camera* camera);

    bool valid() const { return camera_ != nullptr; }
    glm::vec2 toScreen(glm::vec3 world) const;
    // Pixels per world unit on the board's plane (z = 0).
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    float pixels(float worldUnits) const { return worldUnits * pixelsPerUnit_; }

private:
    const engine::Camera* camera_;
    float pixelsPerUnit_ = 1.0f;
};

}  // namespace draw
