/*
 * Draws snakes from their lines, and the rings of cursors. Each line first becomes a Body in
 * screen pixels, with shake and hit flash already applied; then all shadows are painted, and only
 * then the bodies, so no shadow falls on a neighbouring snake. On a body the stroke comes first,
 * then the pattern marks, then the head on top. Points run from head to tail, and the sizes of
 * marks and heads are fractions of the body's width.
 */
#include "draw/SnakePainter.h"

#include <array>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "draw/Painter.h"
#include "draw/Theme.h"
#include "draw/WorldView.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/LineDrawer.h"
#include "look/Look.h"

namespace draw {

namespace {

constexpr int variants = 5;

// The nearest animator, on the object itself or up its parents, decides: the search stops there
// even if its Hit is false.
bool hitRaised(const engine::SceneObject& object) {
    for (const engine::SceneObject* up = &object; up; up = up->parent()) {
        if (const auto* animator = up->getComponent<engine::Animator>())
            return animator->getBool("Hit");
    }
    return false;
}

float luminance(glm::vec4 colour) {
    return 0.2126f * colour.x + 0.7152f * colour.y + 0.0722f * colour.z;
}

// Marks stand out in a lighter tint on dark bodies, a darker one on light bodies.
glm::vec4 markColour(glm::vec4 body) {
    // Mixed halfway, a white body gets marks of 0.55 grey and a black one marks of 0.5 grey.
    const glm::vec3 target = luminance(body) > 0.45f ? glm::vec3(0.1f) : glm::vec3(1.0f);
    return {glm::mix(glm::vec3(body), target, 0.5f), 1.0f};
}

glm::vec2 perpendicular(glm::vec2 v) {
    return {-v.y, v.x};
}

}  // namespace

SnakePainter::Body SnakePainter::bodyOf(const engine::LineDrawer& line, int order) {
    Body body;
    for (const glm::vec3& point : line.positions()) body.points.push_back(view_.toScreen(point));
    body.width = view_.pixels(line.width);
    body.colour = line.color;
    const engine::Look* look = engine::Look::of(line.object());
    const int given = look ? look->variant : 0;
    // A look may name a pattern from 1 to 5; otherwise the snake's place in the list picks one, so
    // order 7 gives 7 % 5 + 1 = 3.
    body.variant = given >= 1 && given <= variants ? given : order % variants + 1;
    if (hitRaised(line.object())) {
        // One hit snake is enough to leave this set when draw ends.
        shaking_ = true;
        const float wave = static_cast<float>(std::sin(time_ * 70.0));
        const glm::vec2 shake{view_.pixels(0.07f) * wave, 0.0f};
        for (glm::vec2& point : body.points) point += shake;
        // The flash swings between 35% and 55% with the strength of the shake, so it never drops
        // out while Hit lasts.
        body.colour = glm::mix(body.colour, Theme::hitFlash, 0.35f + 0.2f * std::abs(wave));
    }
    return body;
}

void SnakePainter::draw(const std::vector<const engine::LineDrawer*>& snakes) {
    std::vector<Body> bodies;
    for (std::size_t i = 0; i < snakes.size(); ++i) {
        Body body = bodyOf(*snakes[i], static_cast<int>(i));
        // A line without points is dropped because head reads the first point; i still counts it,
        // so the patterns of later snakes don't shift.
        if (!body.points.empty()) bodies.push_back(std::move(body));
    }
    const glm::vec2 drop = view_.pixels(1.0f) * glm::vec2(0.05f, -0.08f);
    // Each shadow and each body is an item of its own, so a frame where one
    // snake moves redraws only around that snake.
    for (const Body& body : bodies) {
        painter_.beginItem();
        std::vector<glm::vec2> shadow = body.points;
        for (glm::vec2& point : shadow) point += drop;
        painter_.line(shadow, body.width, Theme::snakeShadow);
    }
    for (const Body& body : bodies) {
        painter_.beginItem();
        painter_.line(body.points, body.width, body.colour);
        pattern(body);
        head(body);
    }
}

// Marks every half cell along the body, from behind the head to the tail.
void SnakePainter::pattern(const Body& body) {
    // Distances are measured along the whole line, not per segment, so the spacing carries on
    // round corners: with points one cell apart, the first segment gets a mark at 0.75 cells and
    // the second at 1.25 and 1.75.
    const float spacing = view_.pixels(0.5f);
    const glm::vec4 colour = markColour(body.colour);
    float next = view_.pixels(0.75f);
    float walked = 0.0f;
    for (std::size_t i = 0; i + 1 < body.points.size(); ++i) {
        const glm::vec2 a = body.points[i];
        const glm::vec2 b = body.points[i + 1];
        const float length = glm::distance(a, b);
        // Repeated points give no direction, and the division below would be by zero.
        if (length <= 0.0f) continue;
        const glm::vec2 towardTail = (b - a) / length;
        while (next <= walked + length) {
            mark(body.variant, a + towardTail * (next - walked), -towardTail, body.width, colour);
            next += spacing;
        }
        walked += length;
    }
}

// One mark of a variant's pattern; `along` points toward the head.
void SnakePainter::mark(int variant, glm::vec2 at, glm::vec2 along, float size, glm::vec4 colour) {
    const glm::vec2 side = perpendicular(along);
    switch (variant) {
        case 1: {  // stripes across the body
            // The round caps add 0.08, so a stripe reaches 0.44 widths to each side and stays
            // within the body's 0.5.
            const std::array<glm::vec2, 2> stripe{at - side * size * 0.36f,
                                                  at + side * size * 0.36f};
            painter_.line(stripe, size * 0.16f, colour);
            break;
        }
        case 2:  // dots
            painter_.circle(at, size * 0.15f, colour);
            break;
        case 3: {  // chevrons pointing to the head
            const std::array<glm::vec2, 3> chevron{at - along * size * 0.16f + side * size * 0.3f,
                                                   at + along * size * 0.14f,
                                                   at - along * size * 0.16f - side * size * 0.3f};
            painter_.line(chevron, size * 0.12f, colour);
            break;
        }
        case 4:  // rings
            painter_.ring(at, size * 0.19f, size * 0.08f, colour);
            break;
        default: {  // diamonds
            // The corners go round in order, which keeps the outline convex as polygon needs.
            const std::array<glm::vec2, 4> diamond{
                at + along * size * 0.24f, at + side * size * 0.17f, at - along * size * 0.24f,
                at - side * size * 0.17f};
            painter_.polygon(diamond, colour);
            break;
        }
    }
}

void SnakePainter::head(const Body& body) {
    const glm::vec2 front = body.points.front();
    // Stays pointing up when no other point lies more than half a pixel from the front, as with a
    // single point; the distance test also keeps normalize away from a zero vector.
    glm::vec2 heading{0.0f, 1.0f};
    for (std::size_t i = 1; i < body.points.size(); ++i) {
        if (glm::distance(front, body.points[i]) > 0.5f) {
            heading = glm::normalize(front - body.points[i]);
            break;
        }
    }
    const float size = body.width;
    painter_.circle(front, size * 0.58f, body.colour);
    const glm::vec2 side = perpendicular(heading);
    for (const float s : {-1.0f, 1.0f}) {
        const glm::vec2 eye = front + heading * size * 0.16f + side * s * size * 0.26f;
        painter_.circle(eye, size * 0.17f, Theme::eyeWhite);
        // The pupil's far edge lies 0.06 + 0.085 = 0.145 widths from the eye's centre, inside the
        // white's 0.17.
        painter_.circle(eye + heading * size * 0.06f, size * 0.085f, Theme::ink);
    }
}

// Variant 1 marks the snake the keyboard has picked: a brighter, wider ring.
void SnakePainter::cursor(const engine::SceneObject& cursor) {
    const glm::vec2 at = view_.toScreen(cursor.position());
    const engine::Look* look = engine::Look::of(cursor);
    if (look && look->variant == 1) {
        painter_.ring(at, view_.pixels(0.5f), view_.pixels(0.09f), {1.0f, 1.0f, 1.0f, 0.95f});
        return;
    }
    // Any other cursor, with or without a look, gets this faint ring.
    painter_.ring(at, view_.pixels(0.47f), view_.pixels(0.05f), {1.0f, 1.0f, 1.0f, 0.3f});
}

}  // namespace draw
