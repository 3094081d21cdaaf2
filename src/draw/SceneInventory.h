// What one frame draws, gathered in a single pass over the scene by each
// object's look (its role): the board's cells, exits and walls, the lines,
// cursors, effects, hands, and the widgets in hierarchy order (parents before
// children).
#pragma once

#include <vector>

namespace engine {
class LineDrawer;
class Look;
class ParticleEffect;
class Runtime;
class SceneObject;
}  // namespace engine

namespace draw {

class SceneInventory {
public:
    static SceneInventory take(const engine::Runtime& runtime);

    std::vector<const engine::SceneObject*> cells;
    std::vector<const engine::SceneObject*> exits;
    std::vector<const engine::SceneObject*> leftExits;
    std::vector<const engine::SceneObject*> walls;
    std::vector<const engine::LineDrawer*> roads;
    std::vector<const engine::LineDrawer*> bodies;
    std::vector<const engine::LineDrawer*> plainLines;
    std::vector<const engine::SceneObject*> cursors;
    std::vector<const engine::ParticleEffect*> effects;
    std::vector<const engine::SceneObject*> hands;
    std::vector<const engine::SceneObject*> pieces;
    std::vector<const engine::SceneObject*> hints;
    std::vector<const engine::SceneObject*> widgets;

private:
    void sort(const engine::SceneObject& object);
    void sortLine(const engine::LineDrawer& line, const engine::Look* look);
};

}  // namespace draw
