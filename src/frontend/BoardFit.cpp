#include "frontend/BoardFit.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Look.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Widget.h"

namespace frontend {

namespace {
constexpr float sameAspect = 0.005f;
}

float BoardFit::fittingSize(glm::vec2 halfBoard, glm::vec2 screen) {
    if (screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
    const float aspect = screen.x / screen.y;
    const float canvasScale = std::min(screen.x / engine::Widget::referenceWidth,
                                       screen.y / engine::Widget::referenceHeight);
    const float barFraction = std::min(barHeight * canvasScale / screen.y, 0.3f);
    const float byHeight = halfBoard.y / (1.0f - 2.0f * barFraction);
    const float byWidth = halfBoard.x / aspect;
    return std::max(byHeight, byWidth);
}

void BoardFit::apply(engine::Runtime& runtime) {
    engine::Camera* camera = runtime.mainCamera();
    engine::Scene* scene = runtime.activeScene();
    if (!camera || !camera->orthographic || !scene) return;
    const glm::vec2 screen = runtime.screenSize();
    if (screen.x <= 0.0f || screen.y <= 0.0f) return;
    const float aspect = screen.x / screen.y;
    if (camera_.get() != &camera->object()) {
        camera_ = camera->object().ref();
        builtAspect_ = aspect;
        builtSize_ = camera->orthographicSize;
    }
    if (std::abs(aspect - builtAspect_) <= sameAspect * builtAspect_) {
        camera->orthographicSize = builtSize_;
        return;
    }
    const glm::vec3 centre = camera->object().position();
    glm::vec2 reach{0.0f};
    bool anyCell = false;
    for (const engine::SceneObject* cell : scene->objectList()) {
        if (!engine::Look::is(*cell, engine::LookRole::Cell) || !cell->activeInHierarchy())
            continue;
        anyCell = true;
        const glm::vec3 at = cell->position();
        reach = glm::max(reach, glm::vec2(std::abs(at.x - centre.x), std::abs(at.y - centre.y)));
    }
    if (!anyCell) return;
    camera->orthographicSize = fittingSize(reach + 0.5f + margin, screen);
}

}  // namespace frontend
