/*
 * Paints the board back to front from the scene's inventory, turning world positions into pixels
 * through the view. Roads go down first, then wall rims, cells and exit tiles, so each later layer
 * covers what it overlaps. Cells are stamped from a prepared texture when there is one and
 * otherwise built from three rounded squares. The road geometry is also used to leave gaps in the
 * wall and to aim the arrows on exits.
 */
#include "draw/BoardPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "draw/Painter.h"
#include "draw/SceneInventory.h"
#include "draw/Theme.h"
#include "draw/WorldView.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LineDrawer.h"

namespace draw {

namespace {

// Blends by the paint's alpha and returns an opaque colour: black at alpha 0.25 over a channel of
// 0.8 gives 0.6.
glm::vec4 over(glm::vec4 base, glm::vec4 paint) {
    return {glm::mix(glm::vec3(base), glm::vec3(paint), paint.w), 1.0f};
}

// Rounds to whole grid coordinates so that small float differences, such as 2.999 and 3.001, give
// the same key.
std::pair<int, int> gridPoint(glm::vec3 world) {
    return {static_cast<int>(std::lround(world.x)), static_cast<int>(std::lround(world.y))};
}

float distanceToSegment(glm::vec2 point, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float length = glm::dot(ab, ab);
    // Here length is the squared length, which makes t a fraction of the segment. For a segment
    // from (0,0) to (4,0) and the point (6,0), 24/16 is clamped to 1 and the distance is 2. A
    // zero-length segment counts as its start point and avoids a division by zero.
    const float t = length > 0.0f ? std::clamp(glm::dot(point - a, ab) / length, 0.0f, 1.0f) : 0.0f;
    return glm::distance(point, a + ab * t);
}

}  // namespace

void BoardPainter::draw(const SceneInventory& scene) {
    for (const engine::LineDrawer* path : scene.roads) road(*path);
    walls(scene);
    cells(scene);
    for (const engine::SceneObject* exit : scene.exits) exitCell(*exit, scene);
    for (const engine::SceneObject* exit : scene.leftExits) exitTile(exit->position());
}

void BoardPainter::square(glm::vec3 centre, float side, float radius, glm::vec2 nudge,
                          glm::vec4 colour) {
    const glm::vec2 middle = view_.toScreen(centre) + view_.pixels(1.0f) * nudge;
    const float half = view_.pixels(side) * 0.5f;
    painter_.roundedRect({middle - half, middle + half}, view_.pixels(radius), colour);
}

// The road is opaque (the line's colour laid over the backdrop) so that its
// overlapping joins do not show.
void BoardPainter::road(const engine::LineDrawer& path) {
    std::vector<glm::vec2> points;
    for (const glm::vec3& point : path.positions()) points.push_back(view_.toScreen(point));
    if (points.size() < 2) return;
    // Thin lines are raised to 0.3 before scaling, so a road is at least 0.48 world units wide.
    const float width = view_.pixels(std::max(path.width, 0.3f) * 1.6f);
    // The darker, 12% wider line goes first; the road drawn over it leaves a border of 6% of the
    // width on each side.
    painter_.line(points, width * 1.12f, over(backdrop_, {0.0f, 0.0f, 0.0f, 0.25f}));
    painter_.line(points, width, over(backdrop_, path.color));
    const glm::vec4 mark = over(
        backdrop_, {path.color.x, path.color.y, path.color.z, std::min(1.0f, path.color.w * 2.2f)});
    const float step = view_.pixels(1.0f);
    // With a step of 100 pixels and a first segment of 400, chevrons stand at 150, 250 and 350.
    // Later segments start half a step in, at 50. Zero-length segments are skipped before this
    // value changes, so they do not use up the longer first offset.
    float carried = step * 1.5f;  // the first chevrons stand beyond the board's edge
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const glm::vec2 a = points[i];
        const glm::vec2 b = points[i + 1];
        const float length = glm::distance(a, b);
        if (length <= 0.0f) continue;
        const glm::vec2 direction = (b - a) / length;
        // Keeps the last 0.3 of a step free, so marks do not crowd the corner or the road's end.
        for (float along = carried; along < length - step * 0.3f; along += step) {
            chevrons(a + direction * along, direction, 1, step, width * 0.42f, mark);
        }
        carried = step * 0.5f;
    }
}

void BoardPainter::chevrons(glm::vec2 start, glm::vec2 direction, int count, float spacing,
                            float size, glm::vec4 colour) {
    const glm::vec2 side{-direction.y, direction.x};
    for (int i = 0; i < count; ++i) {
        // The tip lies half a size ahead of the point and the arms end half a size behind it,
        // which centres the chevron there.
        const glm::vec2 tip = start + direction * (spacing * static_cast<float>(i) + size * 0.5f);
        const std::array<glm::vec2, 3> arms{tip - direction * size + side * size, tip,
                                            tip - direction * size - side * size};
        painter_.line(arms, size * 0.34f, colour);
    }
}

// Returns the first road whose starting point lies within half a unit of the cell, or null. The
// two-point minimum matters to exitCell, which reads points 0 and 1 of the result.
const engine::LineDrawer* BoardPainter::roadFrom(glm::vec3 cell, const SceneInventory& scene) {
    for (const engine::LineDrawer* path : scene.roads) {
        if (path->positionCount() >= 2 &&
            glm::distance(glm::vec2(path->getPosition(0)), glm::vec2(cell)) < 0.5f)
            return path;
    }
    return nullptr;
}

bool BoardPainter::onRoad(glm::vec3 world, const SceneInventory& scene) const {
    for (const engine::LineDrawer* path : scene.roads) {
        const auto& points = path->positions();
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            if (distanceToSegment(glm::vec2(world), glm::vec2(points[i]),
                                  glm::vec2(points[i + 1])) < 0.45f) {
                return true;
            }
        }
    }
    return false;
}

// The wall is a rim along every edge where a wall block meets a board cell,
// so it hugs the board (and rings each hole) instead of filling whole blocks.
void BoardPainter::walls(const SceneInventory& scene) {
    // A set of grid points lets each wall block look up its four neighbours without searching the
    // cells.
    std::set<std::pair<int, int>> board;
    for (const engine::SceneObject* cell : scene.cells) board.insert(gridPoint(cell->position()));
    constexpr float rim = 0.2f;
    const std::array<glm::vec2, 4> sides{glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1),
                                         glm::vec2(0, -1)};
    std::vector<engine::ScreenRect> strips;
    for (const engine::SceneObject* wall : scene.walls) {
        const glm::vec3 block = wall->position();
        // Blocks that a road passes through get no rim, which leaves the way out open.
        if (onRoad(block, scene)) continue;
        for (const glm::vec2& side : sides) {
            if (!board.count(gridPoint(block + glm::vec3(side, 0.0f)))) continue;
            const glm::vec2 across{std::abs(side.y), std::abs(side.x)};
            // For a block at (0,0) with a cell to its right, the middle is (0.4, 0) and the half
            // size (0.1, 0.7). The strip spans x 0.3 to 0.5, flush with the cell, and y -0.7 to
            // 0.7. The extra 0.2 at each end lets strips meet around corners.
            const glm::vec2 middle = glm::vec2(block) + side * (0.5f - rim * 0.5f);
            const glm::vec2 half = across * (0.5f + rim) + glm::abs(side) * (rim * 0.5f);
            strips.push_back({view_.toScreen(glm::vec3(middle - half, 0.0f)),
                              view_.toScreen(glm::vec3(middle + half, 0.0f))});
        }
    }
    const float radius = view_.pixels(rim * 0.5f);
    const glm::vec2 drop{0.0f, -view_.pixels(0.06f)};
    // All shadows come before all walls, and all walls before all tops, so that a strip's shadow
    // or side does not cover the top of a strip it overlaps.
    for (const engine::ScreenRect& strip : strips)
        painter_.roundedRect({strip.min + drop, strip.max + drop}, radius, Theme::snakeShadow);
    for (const engine::ScreenRect& strip : strips) painter_.roundedRect(strip, radius, Theme::wall);
    const float inset = view_.pixels(rim * 0.28f);
    for (const engine::ScreenRect& strip : strips) {
        painter_.roundedRect({strip.min + inset, strip.max - inset}, radius * 0.5f, Theme::wallTop);
    }
}

void BoardPainter::cells(const SceneInventory& scene) {
    if (tile_.texture) {
        const float half = static_cast<float>(tile_.pixels) * 0.5f;
        for (const engine::SceneObject* cell : scene.cells) {
            // Whole-pixel corners and a target of the texture's own size keep the stamp from being
            // resampled.
            const glm::vec2 corner = glm::round(view_.toScreen(cell->position()) - half);
            painter_.image(tile_.texture, glm::ivec2(tile_.pixels),
                           {corner, corner + static_cast<float>(tile_.pixels)}, glm::vec4(1.0f));
        }
        return;
    }
    // Plates of 1.04 units overlap their neighbours by 0.04, closing seams. The 0.9-unit edges
    // leave a 0.1 gap between cells where the plate shows as the grid.
    for (const engine::SceneObject* cell : scene.cells)
        square(cell->position(), 1.04f, 0.0f, {0.0f, 0.0f}, Theme::plate);
    for (const engine::SceneObject* cell : scene.cells)
        square(cell->position(), 0.9f, 0.16f, {0.0f, -0.03f}, Theme::tileEdge);
    for (const engine::SceneObject* cell : scene.cells)
        square(cell->position(), 0.88f, 0.15f, {0.0f, 0.01f}, Theme::tile);
}

int BoardPainter::tilePixels(float pixelsPerUnit) {
    // At 50 pixels per unit this gives 52 (4% extra); at 10 the one-pixel minimum wins and gives
    // 11.
    return static_cast<int>(std::ceil(std::max(pixelsPerUnit * 1.04f, pixelsPerUnit + 1.0f)));
}

void BoardPainter::cellShapes(Painter& painter, glm::vec2 centre, float pixelsPerUnit) {
    const auto shape = [&](float side, float radius, glm::vec2 nudge, glm::vec4 colour) {
        const glm::vec2 middle = centre + pixelsPerUnit * nudge;
        const float half = pixelsPerUnit * side * 0.5f;
        painter.roundedRect({middle - half, middle + half}, pixelsPerUnit * radius, colour);
    };
    // The plate fills the whole texture. The other two shapes repeat the proportions used in
    // cells(), and both places must change together for stamped and directly drawn boards to
    // match.
    const float whole = static_cast<float>(tilePixels(pixelsPerUnit));
    painter.roundedRect({centre - whole * 0.5f, centre + whole * 0.5f}, 0.0f, Theme::plate);
    shape(0.9f, 0.16f, {0.0f, -0.03f}, Theme::tileEdge);
    shape(0.88f, 0.15f, {0.0f, 0.01f}, Theme::tile);
}

void BoardPainter::exitTile(glm::vec3 cell) {
    // Has the size and offset of the ordinary tile, so it covers the one already drawn there.
    square(cell, 0.88f, 0.15f, {0.0f, 0.01f}, Theme::exitTile);
}

// The exit tile, with arrows along the first stretch of the road that starts
// on it.
void BoardPainter::exitCell(const engine::SceneObject& exit, const SceneInventory& scene) {
    const glm::vec3 cell = exit.position();
    exitTile(cell);
    const engine::LineDrawer* path = roadFrom(cell, scene);
    if (!path) return;
    const glm::vec2 from = view_.toScreen(path->getPosition(0));
    const glm::vec2 to = view_.toScreen(path->getPosition(1));
    // Normalizing a zero vector would give an invalid direction.
    if (glm::distance(from, to) <= 0.0f) return;
    const glm::vec2 direction = glm::normalize(to - from);
    const float unit = view_.pixels(1.0f);
    // The two chevrons are centred 0.28 and 0.02 units behind the cell's centre, as seen along the
    // way out.
    chevrons(view_.toScreen(cell) - direction * unit * 0.28f, direction, 2, unit * 0.26f,
             unit * 0.15f, Theme::exitMark);
}

}  // namespace draw
