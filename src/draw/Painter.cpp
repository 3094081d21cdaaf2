/*
 * Turns shapes given in pixels with y pointing up into coloured triangles in a DrawList. Most
 * shapes reduce to others: triangles and rounded rectangles become polygons, a shadow is a stack
 * of rounded rectangles, an arc is a line, and a line is made of segments and discs. The basic
 * shapes write a solid fill first and then, if the list has soft edges, a thin fringe that fades
 * to transparent. vertex() is the one place where y is flipped and colours become bytes.
 */
#include "draw/Painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <numbers>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace draw {

namespace {

// Width in pixels of the fade, which lies outside the shape's true outline.
constexpr float feather = 1.0f;
constexpr float pi = std::numbers::pi_v<float>;

std::uint8_t channel(float value) {
    // Adding 0.5 rounds to the nearest step, as the cast cuts off: 0.5 gives 127.5 + 0.5 = 128.
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

glm::vec4 transparent(glm::vec4 colour) {
    // The colour itself is kept, so that a fringe fades in opacity alone and doesn't shift toward
    // black.
    return {colour.x, colour.y, colour.z, 0.0f};
}

// Drops points that nearly repeat the one before (and the closing repeat).
std::vector<glm::vec2> distinctPoints(std::span<const glm::vec2> points, bool closed) {
    std::vector<glm::vec2> kept;
    kept.reserve(points.size());
    for (const glm::vec2& point : points) {
        // The distance is measured from the last kept point, so many tiny steps still add up: with
        // steps of 0.006 the second point is dropped and the third, 0.012 away, is kept. Callers
        // normalise differences between neighbours, which must not be zero.
        if (kept.empty() || glm::distance(kept.back(), point) > 0.01f) kept.push_back(point);
    }
    if (closed && kept.size() > 1 && glm::distance(kept.front(), kept.back()) <= 0.01f) {
        kept.pop_back();
    }
    return kept;
}

int circleSegments(float radius) {
    // Larger circles get more sides, within limits: radius 3 gives 12, radius 10 gives 16, and
    // radius 200 is held at 96.
    return std::clamp(static_cast<int>(radius * 0.6f) + 10, 12, 96);
}

glm::vec2 outwardNormal(glm::vec2 from, glm::vec2 to, float winding) {
    const glm::vec2 d = glm::normalize(to - from);
    // This is the right-hand side of the direction of travel, which is outside for a
    // counter-clockwise outline; a winding of -1 flips it for a clockwise one.
    return glm::vec2(d.y, -d.x) * winding;
}

}  // namespace

DrawList::Batch& Painter::solid(glm::vec4 colour) {
    return list_.batchFor({}, colour.w < 1.0f);
}

// A fringe is asked for as blended even under an opaque colour, since its outer vertices have no
// opacity.
DrawList::Batch& Painter::fringe() {
    return list_.batchFor({}, true);
}

Vertex Painter::vertex(glm::vec2 point, glm::vec4 colour, glm::vec2 uv) const {
    return Vertex{point.x,
                  screen_.y - point.y,
                  {channel(colour.x), channel(colour.y), channel(colour.z), channel(colour.w)},
                  uv.x,
                  uv.y};
}

// Two loops of `count` vertices starting at `inner` and `outer`, joined by quads.
void Painter::loopStrip(DrawList::Batch& batch, int inner, int outer, int count) const {
    for (int i = 0; i < count; ++i) {
        // The wrap joins the last vertex back to the first, so loops must not repeat their
        // starting point, and both need the same count.
        const int next = (i + 1) % count;
        batch.indices.insert(batch.indices.end(), {inner + i, outer + i, outer + next, inner + i,
                                                   outer + next, inner + next});
    }
}

// A convex outline as triangles, all in the outline's winding.
void Painter::convexStrip(DrawList::Batch& batch, int first, int count) const {
    // Cuts corners off alternately from the two ends, which avoids the long slivers of a fan from
    // one vertex. Six vertices give (0,1,5), (1,4,5), (1,2,4) and (2,3,4): two triangles fewer
    // than vertices. Fewer than three give none.
    int low = 0;
    int high = count - 1;
    for (bool fromLow = true; high - low >= 2; fromLow = !fromLow) {
        if (fromLow) {
            batch.indices.insert(batch.indices.end(), {first + low, first + low + 1, first + high});
            ++low;
        } else {
            batch.indices.insert(batch.indices.end(),
                                 {first + low, first + high - 1, first + high});
            --high;
        }
    }
}

void Painter::circleLoop(DrawList::Batch& batch, glm::vec2 centre, float radius, int segments,
                         glm::vec4 colour) const {
    for (int i = 0; i < segments; ++i) {
        const float angle = 2.0f * pi * static_cast<float>(i) / static_cast<float>(segments);
        batch.vertices.push_back(
            vertex(centre + radius * glm::vec2(std::cos(angle), std::sin(angle)), colour));
    }
}

void Painter::polygon(std::span<const glm::vec2> outline, glm::vec4 colour) {
    if (colour.w <= 0.0f) return;
    const std::vector<glm::vec2> points = distinctPoints(outline, true);
    const int count = static_cast<int>(points.size());
    if (count < 3) return;
    // The sum's sign tells the direction: (0,0), (4,0), (0,3) gives 12, so counter-clockwise. A
    // sum near zero means the points lie on a line, and nothing is drawn.
    float twiceArea = 0.0f;
    for (int i = 0; i < count; ++i) {
        const glm::vec2 a = points[static_cast<std::size_t>(i)];
        const glm::vec2 b = points[static_cast<std::size_t>((i + 1) % count)];
        twiceArea += a.x * b.y - b.x * a.y;
    }
    if (std::abs(twiceArea) < 1e-4f) return;
    const float winding = twiceArea > 0.0f ? 1.0f : -1.0f;

    {
        DrawList::Batch& fill = solid(colour);
        const int first = static_cast<int>(fill.vertices.size());
        for (const glm::vec2& point : points) fill.vertices.push_back(vertex(point, colour));
        convexStrip(fill, first, count);
    }
    if (!list_.softEdges()) return;
    DrawList::Batch& edge = fringe();
    // Read only now, because for a translucent colour the fill asked for the same kind of batch
    // and may just have added vertices to it.
    const int inner = static_cast<int>(edge.vertices.size());
    for (const glm::vec2& point : points) edge.vertices.push_back(vertex(point, colour));
    for (int i = 0; i < count; ++i) {
        const glm::vec2 before = points[static_cast<std::size_t>((i + count - 1) % count)];
        const glm::vec2 here = points[static_cast<std::size_t>(i)];
        const glm::vec2 after = points[static_cast<std::size_t>((i + 1) % count)];
        const glm::vec2 n1 = outwardNormal(before, here, winding);
        const glm::vec2 n2 = outwardNormal(here, after, winding);
        glm::vec2 bisector = n1 + n2;
        const float length = glm::length(bisector);
        // At a needle point the two normals cancel out and have no usable direction between them,
        // so the first one serves.
        bisector = length > 1e-4f ? bisector / length : n1;
        // Lengthens the step at corners so that the fade stays one pixel wide along both edges: a
        // square corner gives 1 / 0.707 = 1.41. The cap of 2, reached at a 60 degree corner, stops
        // sharper ones from growing long spikes.
        const float miter = std::min(1.0f / std::max(glm::dot(bisector, n1), 0.25f), 2.0f);
        edge.vertices.push_back(vertex(here + bisector * miter * feather, transparent(colour)));
    }
    loopStrip(edge, inner, inner + count, count);
}

void Painter::triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 colour) {
    const std::array<glm::vec2, 3> corners{a, b, c};
    polygon(corners, colour);
}

std::vector<glm::vec2> Painter::roundedOutline(const engine::ScreenRect& rect, float radius) {
    const glm::vec2 size = rect.size();
    const float r = std::clamp(radius, 0.0f, std::min(size.x, size.y) * 0.5f);
    if (r < 0.5f) {
        return {rect.min, {rect.max.x, rect.min.y}, rect.max, {rect.min.x, rect.max.y}};
    }
    // A radius of 12 gives 6 steps, so 7 points a corner and 28 in all.
    const int steps = std::clamp(static_cast<int>(r / 3.0f) + 2, 2, 16);
    // The order matches the start angles below (-90, 0, 90 and 180 degrees), so the outline runs
    // counter-clockwise from the bottom right. Reordering the centres alone would make it cross
    // itself.
    const std::array<glm::vec2, 4> centres{
        glm::vec2(rect.max.x - r, rect.min.y + r), glm::vec2(rect.max.x - r, rect.max.y - r),
        glm::vec2(rect.min.x + r, rect.max.y - r), glm::vec2(rect.min.x + r, rect.min.y + r)};
    std::vector<glm::vec2> outline;
    outline.reserve(4 * (static_cast<std::size_t>(steps) + 1));
    for (int corner = 0; corner < 4; ++corner) {
        const float start = -0.5f * pi + 0.5f * pi * static_cast<float>(corner);
        for (int i = 0; i <= steps; ++i) {
            const float angle =
                start + 0.5f * pi * static_cast<float>(i) / static_cast<float>(steps);
            outline.push_back(centres[static_cast<std::size_t>(corner)] +
                              r * glm::vec2(std::cos(angle), std::sin(angle)));
        }
    }
    return outline;
}

void Painter::roundedRect(const engine::ScreenRect& rect, float radius, glm::vec4 colour) {
    const glm::vec2 size = rect.size();
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    // With the largest radius neighbouring corners meet in the same point; polygon() drops such
    // repeats.
    polygon(roundedOutline(rect, radius), colour);
}

void Painter::circle(glm::vec2 centre, float radius, glm::vec4 colour) {
    disc(centre, radius, colour, true);
}

void Painter::disc(glm::vec2 centre, float radius, glm::vec4 colour, bool edged) {
    if (radius <= 0.0f || colour.w <= 0.0f) return;
    const int segments = circleSegments(radius);
    {
        DrawList::Batch& fill = solid(colour);
        const int rim = static_cast<int>(fill.vertices.size());
        circleLoop(fill, centre, radius, segments, colour);
        convexStrip(fill, rim, segments);
    }
    // line() passes edged as false for joins that can go without a fade.
    if (!edged || !list_.softEdges()) return;
    DrawList::Batch& edge = fringe();
    const int rim = static_cast<int>(edge.vertices.size());
    circleLoop(edge, centre, radius, segments, colour);
    circleLoop(edge, centre, radius + feather, segments, transparent(colour));
    loopStrip(edge, rim, rim + segments, segments);
}

void Painter::ring(glm::vec2 centre, float radius, float thickness, glm::vec4 colour) {
    if (thickness <= 0.0f || colour.w <= 0.0f) return;
    // A stroke thicker than the ring's diameter closes the hole: radius 5 and thickness 12 give
    // inner 0 and outer 11, a full disc.
    const float inner = std::max(radius - thickness * 0.5f, 0.0f);
    const float outer = radius + thickness * 0.5f;
    const int segments = circleSegments(outer);
    {
        DrawList::Batch& fill = solid(colour);
        const int first = static_cast<int>(fill.vertices.size());
        circleLoop(fill, centre, inner, segments, colour);
        circleLoop(fill, centre, outer, segments, colour);
        loopStrip(fill, first, first + segments, segments);
    }
    if (!list_.softEdges()) return;
    DrawList::Batch& edge = fringe();
    // Four loops follow one another: inner fade, inner edge, outer edge, outer fade. The first
    // strip joins loops 0 and 1, the second loops 2 and 3; the band between belongs to the fill.
    const int first = static_cast<int>(edge.vertices.size());
    circleLoop(edge, centre, std::max(inner - feather, 0.0f), segments, transparent(colour));
    circleLoop(edge, centre, inner, segments, colour);
    circleLoop(edge, centre, outer, segments, colour);
    circleLoop(edge, centre, outer + feather, segments, transparent(colour));
    loopStrip(edge, first, first + segments, segments);
    loopStrip(edge, first + 2 * segments, first + 3 * segments, segments);
}

void Painter::line(std::span<const glm::vec2> points, float width, glm::vec4 colour) {
    if (width <= 0.0f || colour.w <= 0.0f) return;
    const std::vector<glm::vec2> kept = distinctPoints(points, false);
    const float half = width * 0.5f;
    // Written as i + 1 < size because size - 1 would wrap round for an empty list. A single kept
    // point has no segment but still gets a disc below, so it shows as a dot.
    for (std::size_t i = 0; i + 1 < kept.size(); ++i) segment(kept[i], kept[i + 1], half, colour);
    // Caps get a soft edge; where the software renderer pays for every
    // blended triangle, the joins between segments (mostly under the body)
    // are filled without one. A join where the stroke runs on nearly straight
    // needs no disc at all: the gap it would fill is under half a pixel.
    const bool lean = list_.opaqueApart();
    // The largest turn, as a cosine, that goes without a disc. Wide strokes allow less: a half
    // width of 20 gives 0.05 radians, while 10 and below give 0.1.
    const float straight = std::cos(std::min(1.0f / std::max(half, 1.0f), 0.1f));
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const bool cap = i == 0 || i + 1 == kept.size();
        // The cap test has to come first: it ensures that both neighbours exist.
        if (!cap && glm::dot(glm::normalize(kept[i] - kept[i - 1]),
                             glm::normalize(kept[i + 1] - kept[i])) >= straight)
            continue;
        disc(kept[i], half, colour, cap || !lean);
    }
}

// One straight piece of a stroke: the solid band, then a fade beyond each side.
void Painter::segment(glm::vec2 a, glm::vec2 b, float half, glm::vec4 colour) {
    // The ends must differ, or normalising gives no direction; line() sees to that with
    // distinctPoints().
    const glm::vec2 d = glm::normalize(b - a);
    const glm::vec2 n(-d.y, d.x);
    {
        DrawList::Batch& fill = solid(colour);
        const int base = static_cast<int>(fill.vertices.size());
        for (const glm::vec2& corner : {a - n * half, b - n * half, b + n * half, a + n * half})
            fill.vertices.push_back(vertex(corner, colour));
        fill.indices.insert(fill.indices.end(),
                            {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (!list_.softEdges()) return;
    DrawList::Batch& edge = fringe();
    const int base = static_cast<int>(edge.vertices.size());
    for (const float side : {-1.0f, 1.0f}) {
        edge.vertices.push_back(vertex(a + n * side * (half + feather), transparent(colour)));
        edge.vertices.push_back(vertex(a + n * side * half, colour));
        edge.vertices.push_back(vertex(b + n * side * half, colour));
        edge.vertices.push_back(vertex(b + n * side * (half + feather), transparent(colour)));
    }
    // Rows: 0..3 on one side, 4..7 on the other; each fades outward.
    for (const int row : {0, 4}) {
        edge.indices.insert(edge.indices.end(), {base + row, base + row + 3, base + row + 2,
                                                 base + row, base + row + 2, base + row + 1});
    }
}

void Painter::arc(glm::vec2 centre, float radius, float fromAngle, float toAngle, float width,
                  glm::vec4 colour) {
    const int steps =
        std::clamp(static_cast<int>(std::abs(toAngle - fromAngle) * radius / 4.0f) + 4, 4, 96);
    std::vector<glm::vec2> points;
    points.reserve(static_cast<std::size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        const float angle =
            fromAngle + (toAngle - fromAngle) * static_cast<float>(i) / static_cast<float>(steps);
        points.push_back(centre + radius * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    // line() rounds the ends, so the stroke reaches half its width beyond both angles.
    line(points, width, colour);
}

void Painter::shadow(const engine::ScreenRect& rect, float radius, float blur, glm::vec4 colour) {
    constexpr int layers = 4;
    const glm::vec4 layer{colour.x, colour.y, colour.z, colour.w / layers};
    // The layers nest, so the shadow deepens inward: a blur of 8 grows them by 8, 6, 4 and 2
    // pixels. The outermost strip is covered by one layer at a quarter of the opacity, the middle
    // by all four.
    for (int i = layers; i >= 1; --i) {
        const float grow = blur * static_cast<float>(i) / layers;
        roundedRect({rect.min - grow, rect.max + grow}, radius + grow, layer);
    }
}

// An item drawing a picture at other than one pixel per texel is marked
// scaled, judged as SDL takes the size: on screen cut to whole pixels.
void Painter::image(TextureRef texture, glm::ivec2 texels, const engine::ScreenRect& rect,
                    glm::vec4 tint) {
    if (!texture || tint.w <= 0.0f) return;
    DrawList::Batch& batch = list_.batchFor(texture);
    const int base = static_cast<int>(batch.vertices.size());
    // Texture rows run from the top, so the upper edge takes v = 0.
    const Vertex corners[4] = {
        vertex(rect.min, tint, {0.0f, 1.0f}), vertex({rect.max.x, rect.min.y}, tint, {1.0f, 1.0f}),
        vertex(rect.max, tint, {1.0f, 0.0f}), vertex({rect.min.x, rect.max.y}, tint, {0.0f, 0.0f})};
    batch.vertices.insert(batch.vertices.end(), std::begin(corners), std::end(corners));
    batch.indices.insert(batch.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    // The bounds come from the finished vertices, because the flip of y has swapped which corner
    // is lowest.
    glm::vec2 low = {corners[0].x, corners[0].y};
    glm::vec2 high = low;
    for (const Vertex& corner : corners) {
        low = glm::min(low, glm::vec2(corner.x, corner.y));
        high = glm::max(high, glm::vec2(corner.x, corner.y));
    }
    const auto pixels = [](float from, float to) { return static_cast<long>(to - from); };
    // The cut drops the fraction: a 32 texel picture drawn 32.6 wide still counts as unscaled, but
    // at 31.9 it becomes 31 and is marked.
    if (pixels(low.x, high.x) != texels.x || pixels(low.y, high.y) != texels.y) list_.markScaled();
}

}  // namespace draw
