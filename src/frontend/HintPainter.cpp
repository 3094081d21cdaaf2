/*
 * Draws a ring round a world position and an arrow from it towards one of four sides, both
 * throbbing with a sine of the time passed in. Distances are chosen in world units, turned into
 * pixels by the view and handed to the painter; nothing is kept between frames.
 */
#include "frontend/HintPainter.h"

#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/Look.h"
#include "engine/SceneObject.h"
#include "frontend/Painter.h"
#include "frontend/WorldView.h"

namespace frontend {

namespace {
constexpr glm::vec4 hintColour{1.0f, 0.86f, 0.3f, 1.0f};

glm::vec3 sideDirection(int side) {
    static constexpr std::array<glm::vec3, 4> directions{glm::vec3(-1, 0, 0), glm::vec3(1, 0, 0),
                                                         glm::vec3(0, 1, 0), glm::vec3(0, -1, 0)};
    // The remainder keeps any variant inside the table: 5 reads entry 1, right, and even a
    // negative one, turned into a huge unsigned number, lands on an entry.
    return directions[static_cast<std::size_t>(side) % directions.size()];
}
}  // namespace

void HintPainter::draw(const engine::SceneObject& hint, double now) {
    const engine::Look* look = engine::Look::of(hint);
    const glm::vec3 head = hint.position();
    const glm::vec3 direction = sideDirection(look ? look->variant : 0);
    const float pulse = 0.5f + 0.5f * static_cast<float>(std::sin(now * 5.0));

    const glm::vec2 centre = view_.toScreen(head);
    painter_.ring(centre, view_.pixels(0.42f + 0.05f * pulse), view_.pixels(0.07f),
                  {hintColour.x, hintColour.y, hintColour.z, 0.6f + 0.4f * pulse});

    const glm::vec2 from = view_.toScreen(head + direction * 0.45f);
    const glm::vec2 tip = view_.toScreen(head + direction * (1.2f + 0.08f * pulse));
    const glm::vec2 along = glm::normalize(tip - from);
    const glm::vec2 across{-along.y, along.x};
    const float headLength = view_.pixels(0.32f);
    // The shaft ends where the arrow head begins, and its rounded cap is covered by the head drawn
    // after it.
    const glm::vec2 base = tip - along * headLength;
    const std::array<glm::vec2, 2> shaft{from, base};
    painter_.line(shaft, view_.pixels(0.14f), hintColour);
    painter_.triangle(tip, base + across * headLength * 0.7f, base - across * headLength * 0.7f,
                      hintColour);
}

}  // namespace frontend
