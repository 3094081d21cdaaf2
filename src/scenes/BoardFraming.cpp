/*
 * Fits the camera to a rectangle around the board. frame() gathers the shown cells and roads again
 * when the scene's structure count has changed, reach() measures where they stand now, and ViewFit
 * turns the rectangle and the screen size into a centre and a size. The gathered pointers are raw,
 * so they may be used only while that count still matches.
 */
#include "scenes/BoardFraming.h"

#include <glm/common.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/ViewFit.h"
#include "engine/ui/Widget.h"
#include "hints/LineRendererPoints.h"
#include "look/Look.h"

namespace scenes {

// The shown cells and roads: which they are changes only with the scene's
// structure, where they stand is read on every framing.
void BoardFraming::gather(const engine::Scene& scene) {
    cells_.clear();
    roads_.clear();
    for (const engine::SceneObject* object : scene.objectList()) {
        if (!object->activeInHierarchy()) continue;
        if (engine::Look::is(*object, engine::LookRole::Cell)) cells_.push_back(object);
        const auto* road = object->getComponent<LineRendererPoints>();
        if (road && engine::Look::is(*object, engine::LookRole::Road)) roads_.push_back(road);
    }
}

// The cells, and the road from the exit to its first turn: the rest of the
// run-out may leave the view.
bool BoardFraming::reach(glm::vec2& low, glm::vec2& high) const {
    low = glm::vec2(1e9f);
    high = glm::vec2(-1e9f);
    for (const engine::SceneObject* cell : cells_) {
        // Positions are cell centres: a cell at (2, 3) spans 1.5 to 2.5 across and 2.5 to 3.5 up.
        low = glm::min(low, glm::vec2(cell->position()) - 0.5f);
        high = glm::max(high, glm::vec2(cell->position()) + 0.5f);
    }
    for (const LineRendererPoints* road : roads_) {
        const auto& points = road->Points;
        // A null point is skipped but still uses up one of the two places.
        for (std::size_t i = 0; i < points.size() && i < 2; ++i) {
            if (!points[i]) continue;
            low = glm::min(low, glm::vec2(points[i]->position()));
            high = glm::max(high, glm::vec2(points[i]->position()));
        }
    }
    return !cells_.empty();
}

void BoardFraming::frame() {
    auto* camera = object().getComponent<engine::Camera>();
    if (!camera || !camera->orthographic) return;
    glm::vec2 screen = runtime().screenSize();
    if (screen.x <= 0.0f || screen.y <= 0.0f) {
        screen = {engine::Widget::referenceWidth, engine::Widget::referenceHeight};
    }
    const std::uint64_t structure = runtime().changes().structure();
    // structure_ starts at 0, so without gathered_ a scene whose count is also 0 would never be
    // gathered.
    if (!gathered_ || structure != structure_) {
        gather(object().scene());
        structure_ = structure;
        gathered_ = true;
    }
    glm::vec2 low;
    glm::vec2 high;
    if (!reach(low, high)) return;
    const engine::ViewFit view = engine::ViewFit::frameBoard(low, high, screen);
    // The camera keeps its own z; only x and y follow the board.
    object().setPosition({view.centre, object().position().z});
    camera->orthographicSize = view.size;
}

}  // namespace scenes
