// Draws the alternative pieces, each kind its own way (the variant of its
// Piece look): squares for the dragged ones, a key cap for the stepper, a
// disc for the free piece and the pointer follower, a head and beads for the
// follow-the-leader snake, a ring for a placement.
#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {
class SceneObject;
}

namespace draw {

class Painter;
class WorldView;

class PiecePainter {
public:
    PiecePainter(Painter& painter, const WorldView& view) : painter_(painter), view_(view) {}

    void draw(const std::vector<const engine::SceneObject*>& pieces);
    void draw(const engine::SceneObject& piece);

private:
    void square(glm::vec2 centre, float size, glm::vec4 colour);
    void arrows(glm::vec2 centre, float reach, float size, bool vertical, bool horizontal);

    Painter& painter_;
    const WorldView& view_;
};

}  // namespace draw
