#include "draw/HintPainter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "draw/Painter.h"
#include "draw/WorldView.h"
#include "engine/core/SceneObject.h"
#include "look/Look.h"

namespace draw {

namespace {
constexpr glm::vec4 hintColour{1.0f, 0.9f, 0.25f, 1.0f};
// A dark rim round the ring and the arrow, so that they stand out on every
// snake colour, the yellow and orange ones too.
constexpr glm::vec4 rimColour{0.05f, 0.05f, 0.1f, 0.9f};

glm::vec3 sideDirection(int side) {
    static constexpr std::array<glm::vec3, 4> directions{glm::vec3(-1, 0, 0), glm::vec3(1, 0, 0),
                                                         glm::vec3(0, 1, 0), glm::vec3(0, -1, 0)};
    return directions[static_cast<std::size_t>(side) % directions.size()];
}
}  // namespace

// The game pulses the hint through its scale for a moment after it appears;
// at rest the scale is 1.
void HintPainter::draw(const engine::SceneObject& hint) {
    const engine::Look* look = engine::Look::of(hint);
    const glm::vec3 head = hint.position();
    const glm::vec3 direction = sideDirection(look ? look->variant : 0);
    const float pulse = std::max(0.0f, hint.localScale().x - 1.0f);

    const glm::vec2 centre = view_.toScreen(head);
    const float radius = view_.pixels(0.46f + 0.3f * pulse);
    const float rim = view_.pixels(0.05f);
    painter_.ring(centre, radius, view_.pixels(0.1f) + 2.0f * rim, rimColour);
    painter_.ring(centre, radius, view_.pixels(0.1f), hintColour);

    // From the head's edge to the far edge of the cell to step into: a whole
    // cell long.
    const glm::vec2 from = view_.toScreen(head + direction * 0.5f);
    const glm::vec2 tip = view_.toScreen(head + direction * (1.5f + 0.3f * pulse));
    const glm::vec2 along = glm::normalize(tip - from);
    const glm::vec2 across{-along.y, along.x};
    const float headLength = view_.pixels(0.45f);
    const glm::vec2 base = tip - along * headLength;
    const std::array<glm::vec2, 2> shaft{from, base + along * 2.0f};
    const float width = view_.pixels(0.2f);
    painter_.line(shaft, width + 2.0f * rim, rimColour);
    const float wing = headLength * 0.75f;
    const float rimWing = wing + rim * 2.2f;
    painter_.triangle(tip + along * rim * 2.2f, base - along * rim + across * rimWing,
                      base - along * rim - across * rimWing, rimColour);
    painter_.line(shaft, width, hintColour);
    painter_.triangle(tip, base + across * wing, base - across * wing, hintColour);
}

}  // namespace draw
