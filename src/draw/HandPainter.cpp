/*
 * Draws one moment of a looping press-and-drag gesture. draw() keeps no state: it reduces the
 * clock to a phase from 0 to 1 and derives opacity, pressure and fingertip position from it, then
 * paints dots, ring and hand. hand() uses the emoji's texture and falls back to drawnHand().
 */
#include "draw/HandPainter.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/vec4.hpp>

#include "draw/Painter.h"
#include "draw/TextureSource.h"
#include "draw/WorldView.h"
#include "engine/core/SceneObject.h"
#include "look/Look.h"

namespace draw {

namespace {

float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Where the fingertip lies in the emoji's picture, as fractions from its top-left.
constexpr glm::vec2 fingertip{0.44f, 0.06f};

}  // namespace

// One cycle: fade in over the start, press, drag to the target, lift, fade out.
void HandPainter::draw(const engine::SceneObject& handObject, double now) {
    const engine::SceneObject* target =
        engine::Look::childWith(handObject, engine::LookRole::HandTarget);
    if (!target) return;
    const glm::vec2 from = view_.toScreen(handObject.position());
    const glm::vec2 to = view_.toScreen(target->position());
    // The remainder is taken in double, before the cast, so a long-running clock loses no
    // precision. At 5.5 seconds the phase is 1.5 / 2 = 0.75.
    const float phase =
        static_cast<float>(std::fmod(std::max(now, 0.0), cycleSeconds) / cycleSeconds);
    // Over the phase: fade in until 0.12, press until 0.22, drag from 0.24 to 0.70, release from
    // 0.74 to 0.82, fade out from 0.86. smooth() clamps, so each ramp holds its end value outside
    // its span. At phase 0.47 the drag is (0.47 - 0.24) / 0.46 = 0.5, halfway.
    const float alpha = smooth(phase / 0.12f) * (1.0f - smooth((phase - 0.86f) / 0.14f));
    const float pressed = smooth((phase - 0.12f) / 0.1f) * (1.0f - smooth((phase - 0.74f) / 0.08f));
    const glm::vec2 tip = glm::mix(from, to, smooth((phase - 0.24f) / 0.46f));
    const float unit = view_.pixelsPerUnit();

    // The dots, the ring and the hand are items of their own: while the hand
    // glides, the dots stay as they are.
    painter_.beginItem();
    const int dots = 5;
    for (int i = 1; i < dots; ++i) {
        const glm::vec2 dot = glm::mix(from, to, static_cast<float>(i) / dots);
        painter_.circle(dot, unit * 0.05f, {1.0f, 1.0f, 1.0f, 0.25f * alpha});
    }
    // Begun even when no ring is drawn, so the hand stays the third item throughout the cycle.
    painter_.beginItem();
    if (pressed > 0.0f) {
        painter_.ring(tip, unit * (0.22f + 0.12f * pressed), unit * 0.05f,
                      {1.0f, 1.0f, 1.0f, 0.5f * pressed * alpha});
    }
    painter_.beginItem();
    hand(tip, unit * (1.05f - 0.12f * pressed), alpha);
}

void HandPainter::hand(glm::vec2 tip, float size, float alpha) {
    if (alpha <= 0.0f) return;
    const auto pieces = text_.textPieces("👆", static_cast<int>(std::lround(size / 1.17f)), false);
    if (pieces.size() != 1 || !pieces.front().emoji) {
        drawnHand(tip, size, alpha);
        return;
    }
    const TextureSource::TextPiece& piece = pieces.front();
    // y grows upward here, so the top edge lies above the tip. For a 100 by 100 piece and a tip at
    // (200, 300), the top-left is (156, 306).
    const glm::vec2 topLeft{tip.x - piece.size.x * fingertip.x, tip.y + piece.size.y * fingertip.y};
    const engine::ScreenRect box{{topLeft.x, topLeft.y - piece.size.y},
                                 {topLeft.x + piece.size.x, topLeft.y}};
    painter_.image(piece.texture, piece.texels,
                   {box.min + glm::vec2(size * 0.04f, -size * 0.06f),
                    box.max + glm::vec2(size * 0.04f, -size * 0.06f)},
                   {0.0f, 0.0f, 0.0f, 0.3f * alpha});
    painter_.image(piece.texture, piece.texels, box, {1.0f, 1.0f, 1.0f, alpha});
}

// A plain hand: a raised finger over a rounded fist.
void HandPainter::drawnHand(glm::vec2 tip, float size, float alpha) {
    const glm::vec4 skin{0.99f, 0.80f, 0.35f, alpha};
    const glm::vec4 edge{0.55f, 0.38f, 0.12f, alpha};
    const float finger = size * 0.16f;
    const engine::ScreenRect fingerBox{{tip.x - finger * 0.5f, tip.y - size * 0.55f},
                                       {tip.x + finger * 0.5f, tip.y}};
    const engine::ScreenRect fist{{tip.x - size * 0.3f, tip.y - size},
                                  {tip.x + size * 0.26f, tip.y - size * 0.45f}};
    // Both edges, 2 pixels larger all round, go down before either fill. The finger's fill then
    // covers the fist's edge where the two overlap, and they read as one hand.
    painter_.roundedRect({fist.min - 2.0f, fist.max + 2.0f}, size * 0.16f, edge);
    painter_.roundedRect({fingerBox.min - 2.0f, fingerBox.max + 2.0f}, finger * 0.5f, edge);
    painter_.roundedRect(fist, size * 0.15f, skin);
    painter_.roundedRect(fingerBox, finger * 0.5f, skin);
}

}  // namespace draw
