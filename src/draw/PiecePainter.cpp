/*
 * Draws pieces as small stacks of flat shapes, painted back to front so that later calls cover
 * earlier ones. The list overload begins a draw item per piece and hands it to the single
 * overload, which finds its place on screen and picks shapes by the kind in its look. Sizes are
 * fractions of one cell in pixels, so pieces grow and shrink with the board view. The square and
 * arrow helpers expect measures already turned into pixels.
 */
#include "draw/PiecePainter.h"

#include <glm/common.hpp>

#include "draw/Painter.h"
#include "draw/Theme.h"
#include "draw/WorldView.h"
#include "engine/core/SceneObject.h"
#include "look/Look.h"
#include "look/PieceKind.h"

namespace draw {

namespace {

using engine::PieceKind;

constexpr glm::vec4 touchColour{0.96f, 0.66f, 0.23f, 1.0f};
constexpr glm::vec4 unitColour{0.27f, 0.76f, 0.73f, 1.0f};
constexpr glm::vec4 freeColour{0.66f, 0.52f, 0.93f, 1.0f};
constexpr glm::vec4 keysColour{0.55f, 0.72f, 0.96f, 1.0f};
constexpr glm::vec4 pointerColour{0.95f, 0.45f, 0.62f, 1.0f};
constexpr glm::vec4 followColour{0.56f, 0.84f, 0.35f, 1.0f};
constexpr glm::vec4 placementColour{0.98f, 0.86f, 0.35f, 0.9f};

// Moves red, green and blue 45% of the way to white and keeps alpha: a channel of 0.55 becomes
// 0.55 * 0.55 + 0.45 = 0.7525.
glm::vec4 lighter(glm::vec4 colour) {
    return {glm::mix(glm::vec3(colour), glm::vec3(1.0f), 0.45f), colour.w};
}

}  // namespace

void PiecePainter::draw(const std::vector<const engine::SceneObject*>& pieces) {
    for (const engine::SceneObject* piece : pieces) {
        painter_.beginItem();
        draw(*piece);
    }
}

// A pointer piece lives in screen pixels, every other kind on the board.
void PiecePainter::draw(const engine::SceneObject& piece) {
    // A piece without a look gets no shapes, though the list overload has already begun an item
    // for it.
    const engine::Look* look = engine::Look::of(piece);
    if (!look) return;
    const auto kind = static_cast<PieceKind>(look->variant);
    const glm::vec3 position = piece.position();
    const glm::vec2 centre =
        kind == PieceKind::Pointer ? glm::vec2(position) : view_.toScreen(position);
    const float cell = view_.pixels(1.0f);
    // There is no default, so a variant outside these kinds draws nothing.
    switch (kind) {
        case PieceKind::Touch:
            square(centre, cell * 0.7f, touchColour);
            painter_.circle(centre, cell * 0.08f, Theme::ink);
            break;
        case PieceKind::Unit:
            square(centre, cell * 0.7f, unitColour);
            // The tips end 0.22 + 0.08 = 0.30 cells from the centre, inside the square's half side
            // of 0.35.
            arrows(centre, cell * 0.22f, cell * 0.08f, true, true);
            break;
        case PieceKind::Free:
            // Slightly larger and lower than the disc over it, the shadow shows below (0.40
            // against 0.34 cells down) but not above (0.32 up).
            painter_.circle(centre + glm::vec2(0.0f, -cell * 0.04f), cell * 0.36f, Theme::shadow);
            painter_.circle(centre, cell * 0.34f, freeColour);
            arrows(centre, cell * 0.18f, cell * 0.07f, false, true);
            break;
        case PieceKind::Keys:
            square(centre, cell * 0.7f, keysColour);
            // Raised by 0.03 cells, the smaller face leaves a rim of 0.12 below and 0.09 above.
            square(centre + glm::vec2(0.0f, cell * 0.03f), cell * 0.46f, lighter(keysColour));
            break;
        case PieceKind::Pointer:
            painter_.circle(centre, cell * 0.34f, pointerColour);
            painter_.ring(centre, cell * 0.2f, cell * 0.05f, lighter(pointerColour));
            break;
        case PieceKind::Follow:
            painter_.circle(centre, cell * 0.3f, followColour);
            painter_.circle(centre, cell * 0.1f, Theme::eyeWhite);
            break;
        case PieceKind::FollowPart:
            painter_.circle(centre, cell * 0.24f, lighter(followColour));
            break;
        case PieceKind::Placement:
            painter_.ring(centre, cell * 0.3f, cell * 0.06f, placementColour);
            break;
    }
}

void PiecePainter::square(glm::vec2 centre, float size, glm::vec4 colour) {
    const glm::vec2 half{size * 0.5f};
    const engine::ScreenRect rect{centre - half, centre + half};
    painter_.shadow(rect, size * 0.18f, size * 0.08f, Theme::shadow);
    painter_.roundedRect(rect, size * 0.18f, colour);
}

// Small triangles pointing out along the axes the piece moves on.
void PiecePainter::arrows(glm::vec2 centre, float reach, float size, bool vertical,
                          bool horizontal) {
    auto arrow = [&](glm::vec2 direction) {
        // Each triangle is one size long and two sizes wide; side is the direction turned a
        // quarter circle.
        const glm::vec2 tip = centre + direction * (reach + size);
        const glm::vec2 base = centre + direction * reach;
        const glm::vec2 side{-direction.y * size, direction.x * size};
        painter_.triangle(tip, base + side, base - side, Theme::ink);
    };
    if (horizontal) {
        arrow({1.0f, 0.0f});
        arrow({-1.0f, 0.0f});
    }
    if (vertical) {
        arrow({0.0f, 1.0f});
        arrow({0.0f, -1.0f});
    }
}

}  // namespace draw
