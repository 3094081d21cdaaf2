#include "frontend/BoardFit.h"

#include <glm/common.hpp>

#include "engine/Camera.h"
#include "engine/LineDrawer.h"
#include "engine/Look.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ViewFit.h"

namespace frontend {

// The cells, and the road from the exit to its first turn: the rest of the
// run-out may leave the view.
bool BoardFit::reach(const engine::Scene& scene, glm::vec2& low, glm::vec2& high) {
    bool anyCell = false;
    low = glm::vec2(1e9f);
    high = glm::vec2(-1e9f);
    for (const engine::SceneObject* object : scene.objectList()) {
        if (!object->activeInHierarchy()) continue;
        if (engine::Look::is(*object, engine::LookRole::Cell)) {
            anyCell = true;
            low = glm::min(low, glm::vec2(object->position()) - 0.5f);
            high = glm::max(high, glm::vec2(object->position()) + 0.5f);
        }
        const auto* road = object->getComponent<engine::LineDrawer>();
        if (!road || !engine::Look::is(*object, engine::LookRole::Road)) continue;
        const auto& points = road->positions();
        for (std::size_t i = 0; i < points.size() && i < 2; ++i) {
            low = glm::min(low, glm::vec2(points[i]));
            high = glm::max(high, glm::vec2(points[i]));
        }
    }
    return anyCell;
}

void BoardFit::apply(engine::Runtime& runtime) const {
    engine::Camera* camera = runtime.mainCamera();
    const engine::Scene* scene = runtime.activeScene();
    if (!camera || !camera->orthographic || !scene) return;
    const glm::vec2 screen = runtime.screenSize();
    if (screen.x <= 0.0f || screen.y <= 0.0f) return;
    glm::vec2 low;
    glm::vec2 high;
    if (!reach(*scene, low, high)) return;
    const engine::ViewFit view =
        engine::ViewFit::frame(low - margin, high + margin, screen, barHeight);
    engine::SceneObject& eye = camera->object();
    eye.setPosition({view.centre, eye.position().z});
    camera->orthographicSize = view.size;
}

}  // namespace frontend
