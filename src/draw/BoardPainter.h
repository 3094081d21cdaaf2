// Draws the board in world space: the exit road leading off the board, the
// wall around it, the cells as rounded tiles over a darker plate (a subtle
// grid between them), the exit cell with arrows pointing the way out and the
// cells that let a snake out on the spot.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "draw/TextureSource.h"

namespace engine {
class LineDrawer;
class SceneObject;
}  // namespace engine

namespace draw {

class Painter;
class SceneInventory;
class WorldView;

class BoardPainter {
public:
    // One cell drawn once (its plate, edge and tile) into a square texture,
    // stamped on every cell at whole pixels instead of drawing each cell's
    // three shapes.
    using CellTile = TextureSource::CellTile;

    BoardPainter(Painter& painter, const WorldView& view, glm::vec4 backdrop, CellTile tile)
        : painter_(painter), view_(view), backdrop_(backdrop), tile_(tile) {}

    void draw(const SceneInventory& scene);
    // The cell that the tile holds, drawn centred on `centre` (pixels).
    static void cellShapes(Painter& painter, glm::vec2 centre, float pixelsPerUnit);
    // The side of the tile for cells `pixelsPerUnit` apart: the plate and at
    // least one pixel of overlap, so stamped plates leave no seam.
    static int tilePixels(float pixelsPerUnit);
    // Chevrons along a direction: `count` of them from `start`, `spacing` pixels apart.
    void chevrons(glm::vec2 start, glm::vec2 direction, int count, float spacing, float size,
                  glm::vec4 colour);

private:
    void road(const engine::LineDrawer& path);
    void walls(const SceneInventory& scene);
    void cells(const SceneInventory& scene);
    void exitCell(const engine::SceneObject& exit, const SceneInventory& scene);
    void exitTile(glm::vec3 cell);
    static const engine::LineDrawer* roadFrom(glm::vec3 cell, const SceneInventory& scene);
    bool onRoad(glm::vec3 world, const SceneInventory& scene) const;
    // A square of `side` world units centred on a world point, in pixels.
    void square(glm::vec3 centre, float side, float radius, glm::vec2 nudge, glm::vec4 colour);

    Painter& painter_;
    const WorldView& view_;
    glm::vec4 backdrop_;
    CellTile tile_;
};

}  // namespace draw
