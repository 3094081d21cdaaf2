/*
 * Projects world points through a camera and measures the pixel scale once, at construction;
 * without a camera, points keep their x and y and the scale stays 1.
 */
#include "draw/WorldView.h"

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/ui/Camera.h"

namespace draw {

WorldView::WorldView(const engine::Camera* camera) : camera_(camera) {
    if (!camera_) return;
    const glm::vec3 eye = camera_->object().position();
    // Measured at the board point straight along z from the camera, one unit sideways.
    const glm::vec3 onBoard{eye.x, eye.y, 0.0f};
    pixelsPerUnit_ = glm::distance(toScreen(onBoard), toScreen(onBoard + glm::vec3(1, 0, 0)));
}

glm::vec2 WorldView::toScreen(glm::vec3 world) const {
    if (!camera_) return glm::vec2(world);
    const glm::vec3 screen = camera_->worldToScreenPoint(world);
    return {screen.x, screen.y};
}

}  // namespace draw
