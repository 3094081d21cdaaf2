// Draws the snakes: a thick rounded body through the points of each body line
// (front first) in its colour, a pattern per look variant so the snakes differ
// by more than colour, a head with eyes, the shake and flash while the snake's
// "Hit" animation runs, and the cursor ring that follows each head.
#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {
class LineDrawer;
class SceneObject;
}  // namespace engine

namespace draw {

class Painter;
class WorldView;

class SnakePainter {
public:
    // `time` drives the shake of a hit.
    SnakePainter(Painter& painter, const WorldView& view, double time)
        : painter_(painter), view_(view), time_(time) {}

    void draw(const std::vector<const engine::LineDrawer*>& snakes);
    void cursor(const engine::SceneObject& cursor);
    // True once a drawn snake shook from a hit (it moves with the clock).
    bool shaking() const { return shaking_; }

private:
    struct Body {
        std::vector<glm::vec2> points;
        float width = 0.0f;
        glm::vec4 colour{1.0f};
        int variant = 1;
    };

    Body bodyOf(const engine::LineDrawer& line, int order);
    void pattern(const Body& body);
    void mark(int variant, glm::vec2 at, glm::vec2 along, float size, glm::vec4 colour);
    void head(const Body& body);

    Painter& painter_;
    const WorldView& view_;
    double time_;
    bool shaking_ = false;
};

}  // namespace draw
