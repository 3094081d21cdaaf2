// Keeps the board and the first leg of its exit road in view, between the top
// bar and the play bar, whatever the window's shape: the main camera is placed
// and sized again from the cells and the road, as large as the room between
// the bars allows and centred in it.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class LineDrawer;
class Runtime;
class Scene;
class SceneObject;
}  // namespace engine

namespace frontend {

class BoardFit {
public:
    // Call before every windowed frame and before drawing.
    void apply(engine::Runtime& runtime);

private:
    // The scene the cells and roads were gathered from, as its objects stood:
    // objects made, destroyed, shown, hidden or moved under another parent
    // change the runtime's structure count.
    struct Source {
        const engine::Runtime* runtime = nullptr;
        const engine::Scene* scene = nullptr;
        std::uint64_t structure = 0;
        bool operator==(const Source&) const = default;
    };

    void gather(const engine::Scene& scene);
    // The world rectangle to show; false when the scene has no board.
    bool reach(glm::vec2& low, glm::vec2& high) const;

    Source source_;
    std::vector<const engine::SceneObject*> cells_;
    std::vector<const engine::LineDrawer*> roads_;
};

}  // namespace frontend
