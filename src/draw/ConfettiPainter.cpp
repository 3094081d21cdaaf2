/*
 * Computes each confetti piece directly from its index and the effect's age, without keeping state
 * between frames. Hashed noise stands in for random numbers, with a separate purpose number for
 * each property, so a piece keeps its launch, spin and colour from frame to frame. Positions are
 * worked out in world units, then scaled and offset to the effect's place on screen.
 */
#include "draw/ConfettiPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "draw/Painter.h"
#include "draw/WorldView.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/ParticleEffect.h"

namespace draw {

namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float gravity = 11.0f;  // world units per second squared
constexpr float drag = 1.4f;      // per second
constexpr float fadeSeconds = 0.6f;

constexpr std::array<glm::vec4, 6> colours{{{0.98f, 0.78f, 0.25f, 1.0f},
                                            {0.35f, 0.75f, 0.95f, 1.0f},
                                            {0.95f, 0.42f, 0.52f, 1.0f},
                                            {0.45f, 0.85f, 0.55f, 1.0f},
                                            {0.75f, 0.55f, 0.95f, 1.0f},
                                            {1.0f, 1.0f, 1.0f, 1.0f}}};

// A number in [0, 1) that depends only on the piece and the purpose.
float noise(int piece, int purpose) {
    std::uint32_t x = static_cast<std::uint32_t>(piece) * 0x9E3779B9u +
                      static_cast<std::uint32_t>(purpose) * 0x85EBCA6Bu;
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    // The upper 24 bits fit a float exactly, so the result cannot round up to 1.
    return static_cast<float>(x >> 8) / static_cast<float>(1u << 24);
}

}  // namespace

bool ConfettiPainter::draw(const engine::ParticleEffect& effect, double now) {
    const double played = now - effect.startedAt;
    if (played < 0.0 || played > effect.durationSeconds) return false;
    const auto age = static_cast<float>(played);
    // A two-second effect stays at full strength until 1.4 seconds and is at half strength at 1.7.
    const float fade = std::clamp((effect.durationSeconds - age) / fadeSeconds, 0.0f, 1.0f);
    const glm::vec2 origin = view_.toScreen(effect.object().position());
    const float unit = view_.pixelsPerUnit();
    // The integral of the decaying speed factor: how far a launch speed of 1 has carried the
    // piece. It is about 0.54 at one second and approaches 1/drag, about 0.71.
    const float slowed = (1.0f - std::exp(-drag * age)) / drag;
    for (int i = 0; i < effect.particleCount; ++i) {
        // Spreads launches 81 degrees to either side of straight up.
        const float angle = pi * (0.5f + (noise(i, 0) - 0.5f) * 0.9f);
        const float speed = 8.0f + 9.0f * noise(i, 1);
        const glm::vec2 launch = speed * glm::vec2(std::cos(angle), std::sin(angle));
        // Linear drag: the piece slows toward a gentle terminal fall.
        const float terminal = gravity / drag;
        glm::vec2 at{launch.x * slowed, (launch.y + terminal) * slowed - terminal * age};
        at.x += 0.35f * std::sin(age * (3.0f + 3.0f * noise(i, 2)) + 6.3f * noise(i, 3));
        const float spin = (noise(i, 4) - 0.5f) * 14.0f * age + 6.3f * noise(i, 5);
        const float flip =
            std::abs(std::cos(age * (4.0f + 5.0f * noise(i, 6)) + noise(i, 7) * 6.3f));
        const glm::vec2 centre = origin + at * unit;
        const glm::vec2 u = glm::vec2(std::cos(spin), std::sin(spin)) * unit * 0.07f;
        // Shrinking the height to between 25% and 100% makes the piece seem to tumble.
        const glm::vec2 v =
            glm::vec2(-std::sin(spin), std::cos(spin)) * unit * 0.12f * (0.25f + 0.75f * flip);
        glm::vec4 colour = colours[static_cast<std::size_t>(i) % colours.size()];
        colour.w *= fade;
        painter_.quad({centre - u - v, centre + u - v, centre + u + v, centre - u + v}, colour);
    }
    return true;
}

}  // namespace draw
