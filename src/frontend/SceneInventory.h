// What one frame draws, gathered in a single pass over the scene: the board's
// cells and walls, the lines, cursors, effects, hands, and the widgets in
// hierarchy order (parents before children).
#pragma once

#include <vector>

namespace engine {
class LineDrawer;
class ParticleEffect;
class Runtime;
class SceneObject;
}  // namespace engine

namespace frontend {

class SceneInventory {
public:
    static SceneInventory take(const engine::Runtime& runtime);

    std::vector<const engine::SceneObject*> cells;
    std::vector<const engine::SceneObject*> walls;
    std::vector<const engine::LineDrawer*> paths;
    std::vector<const engine::LineDrawer*> snakes;
    std::vector<const engine::LineDrawer*> plainLines;
    std::vector<const engine::SceneObject*> cursors;
    std::vector<const engine::ParticleEffect*> effects;
    std::vector<const engine::SceneObject*> hands;
    std::vector<const engine::SceneObject*> widgets;

private:
    void sort(const engine::SceneObject& object);
};

}  // namespace frontend
