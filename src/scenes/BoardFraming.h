// Frames a level's main camera: keeps the board and the first leg of its exit
// road in view between the top bar and the play bar, whatever the screen's
// shape, as large as the room between the bars allows and centred in it. It
// rides on the camera's object and frames when the scene starts and after
// every frame's moves, from the screen size the runtime holds, so a window, a
// headless run and its screenshot all see the same framing.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

class LineRendererPoints;

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace scenes {

class BoardFraming : public engine::Component {
public:
    std::string_view typeName() const override { return "BoardFraming"; }
    void onEnable() override { frame(); }
    void lateTick() override { frame(); }

    // Places and sizes the camera on this object for the cells and roads shown now.
    void frame();

private:
    void gather(const engine::Scene& scene);
    // The world rectangle to show; false when the scene shows no cell.
    bool reach(glm::vec2& low, glm::vec2& high) const;

    // The scene's structure count when the cells and roads were gathered:
    // objects made, destroyed, shown, hidden or moved under another parent
    // change it.
    std::uint64_t structure_ = 0;
    bool gathered_ = false;
    std::vector<const engine::SceneObject*> cells_;
    // A road runs through the objects of its LineRendererPoints, so it is
    // known before its line is first laid.
    std::vector<const LineRendererPoints*> roads_;
};

}  // namespace scenes
