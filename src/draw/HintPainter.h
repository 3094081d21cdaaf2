// The hint over the board: a ring on the head of the snake to move and an
// arrow a whole cell long into the cell it should step to, both bright with
// a dark rim; larger while the game pulses the hint object's scale. The hint
// object's look gives the side (0 left, 1 right, 2 up, 3 down).
#pragma once

namespace engine {
class SceneObject;
}

namespace draw {

class Painter;
class WorldView;

class HintPainter {
public:
    HintPainter(Painter& painter, const WorldView& view) : painter_(painter), view_(view) {}

    void draw(const engine::SceneObject& hint);

private:
    Painter& painter_;
    const WorldView& view_;
};

}  // namespace draw
