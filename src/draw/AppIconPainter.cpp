/*
 * Draws the icon from fixed shapes laid out on a 64-unit square and scaled to the requested size,
 * back to front: tile, body line, head, eyes.
 */
#include "draw/AppIconPainter.h"

#include <array>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "draw/Painter.h"
#include "draw/Theme.h"

namespace draw {

namespace {

constexpr glm::vec4 body{0.16f, 0.62f, 0.86f, 1.0f};

}  // namespace

void AppIconPainter::draw(Painter& painter, float pixels) {
    // At 128 pixels the scale is 2, so the 14-unit body line becomes 28 pixels wide. Radii and
    // widths need the same factor as positions.
    const float scale = pixels / units;
    const auto at = [scale](float x, float y) { return glm::vec2(x, y) * scale; };
    constexpr float s = units;
    painter.roundedRect({at(2.0f, 2.0f), at(s - 2.0f, s - 2.0f)}, 12.0f * scale, Theme::tile);
    const std::array<glm::vec2, 4> snake{at(16.0f, 14.0f), at(16.0f, 34.0f), at(44.0f, 34.0f),
                                         at(44.0f, 50.0f)};
    painter.line(snake, 14.0f * scale, body);
    painter.circle(at(44.0f, 50.0f), 9.0f * scale, body);
    for (const float x : {40.0f, 48.0f}) {
        painter.circle(at(x, 52.0f), 3.0f * scale, Theme::eyeWhite);
        painter.circle(at(x, 53.0f), 1.5f * scale, Theme::ink);
    }
}

}  // namespace draw
