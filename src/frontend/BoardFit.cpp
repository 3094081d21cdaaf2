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

// The shown cells and roads: which they are changes only with the scene's
// structure, where they stand is read on every fit.
void BoardFit::gather(const engine::Scene& scene) {
    cells_.clear();
    roads_.clear();
    for (const engine::SceneObject* object : scene.objectList()) {
        if (!object->activeInHierarchy()) continue;
        if (engine::Look::is(*object, engine::LookRole::Cell)) cells_.push_back(object);
        const auto* road = object->getComponent<engine::LineDrawer>();
        if (road && engine::Look::is(*object, engine::LookRole::Road)) roads_.push_back(road);
    }
}

// The cells, and the road from the exit to its first turn: the rest of the
// run-out may leave the view.
bool BoardFit::reach(glm::vec2& low, glm::vec2& high) const {
    low = glm::vec2(1e9f);
    high = glm::vec2(-1e9f);
    for (const engine::SceneObject* cell : cells_) {
        low = glm::min(low, glm::vec2(cell->position()) - 0.5f);
        high = glm::max(high, glm::vec2(cell->position()) + 0.5f);
    }
    for (const engine::LineDrawer* road : roads_) {
        const auto& points = road->positions();
        for (std::size_t i = 0; i < points.size() && i < 2; ++i) {
            low = glm::min(low, glm::vec2(points[i]));
            high = glm::max(high, glm::vec2(points[i]));
        }
    }
    return !cells_.empty();
}

void BoardFit::apply(engine::Runtime& runtime) {
    engine::Camera* camera = runtime.mainCamera();
    const engine::Scene* scene = runtime.activeScene();
    if (!camera || !camera->orthographic || !scene) return;
    const glm::vec2 screen = runtime.screenSize();
    if (screen.x <= 0.0f || screen.y <= 0.0f) return;
    const Source source{&runtime, scene, runtime.changes().structure()};
    if (source != source_) {
        gather(*scene);
        source_ = source;
    }
    glm::vec2 low;
    glm::vec2 high;
    if (!reach(low, high)) return;
    const engine::ViewFit view = engine::ViewFit::frameBoard(low, high, screen);
    engine::SceneObject& eye = camera->object();
    eye.setPosition({view.centre, eye.position().z});
    camera->orthographicSize = view.size;
}

}  // namespace frontend
