/*
 * Lays a frame out as a draw list and puts it on the SDL renderer in a separate step. The first
 * step, prepare, refills the list through the painters and boils it down to one number, which it
 * compares with that of the last frame drawn. The second, draw, submits the list as prepare left
 * it, so it needs a prepare before it. Since the list keeps the order of the painters' calls, that
 * order decides what covers what.
 */
#include "frontend/SceneRenderer.h"

#include <array>

#include <glm/common.hpp>

#include "engine/Camera.h"
#include "engine/LineDrawer.h"
#include "engine/Runtime.h"
#include "frontend/BoardPainter.h"
#include "frontend/ConfettiPainter.h"
#include "frontend/HandPainter.h"
#include "frontend/HintPainter.h"
#include "frontend/Painter.h"
#include "frontend/PiecePainter.h"
#include "frontend/SceneInventory.h"
#include "frontend/SnakePainter.h"
#include "frontend/WidgetPainter.h"
#include "frontend/WorldView.h"

namespace frontend {

namespace {

// Adding 0.5 rounds to the nearest step: 0.5 becomes 128, while values outside 0 to 1 are held at
// 0 or 255.
Uint8 byte(float value) {
    return static_cast<Uint8>(glm::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, engine::Log& log)
    : renderer_(renderer), text_(renderer, log), rawImages_(renderer) {}

bool SceneRenderer::prepare(engine::Runtime& runtime) {
    list_.clear();
    const glm::vec2 screen = runtime.screenSize();
    Painter painter(list_, screen);
    const engine::Camera* camera = runtime.mainCamera();
    // Without a camera the backdrop keeps its last colour.
    if (camera)
        backdrop_ = {camera->background[0], camera->background[1], camera->background[2], 1.0f};

    const WorldView view(camera);
    const SceneInventory scene = SceneInventory::take(runtime);
    // Without a valid view the board is skipped, but the widgets are still laid out.
    if (view.valid()) world(runtime, painter, view, scene);
    WidgetPainter widgets(painter, text_, rawImages_);
    for (const engine::SceneObject* object : scene.widgets) widgets.draw(*object);

    text_.endFrame();
    rawImages_.endFrame();
    // The window size is mixed in, width in the upper 32 bits and height in the lower, so a resize
    // counts as a change even if the triangles stay the same.
    prepared_ = list_.fingerprint() ^ (static_cast<std::uint64_t>(screen.x) << 32) ^
                static_cast<std::uint64_t>(screen.y);
    return !drawnAny_ || prepared_ != drawn_;
}

void SceneRenderer::world(engine::Runtime& runtime, Painter& painter, const WorldView& view,
                          const SceneInventory& scene) {
    const double now = runtime.time();
    BoardPainter(painter, view, backdrop_).draw(scene);
    for (const engine::LineDrawer* line : scene.plainLines) {
        std::vector<glm::vec2> points;
        for (const glm::vec3& point : line->positions()) points.push_back(view.toScreen(point));
        painter.line(points, view.pixels(line->width), line->color);
    }
    SnakePainter snakes(painter, view, now);
    snakes.draw(scene.bodies);
    for (const engine::SceneObject* cursor : scene.cursors) snakes.cursor(*cursor);
    PiecePainter(painter, view).draw(scene.pieces);
    HandPainter hands(painter, text_, view);
    for (const engine::SceneObject* hand : scene.hands) hands.draw(*hand, now);
    HintPainter hints(painter, view);
    for (const engine::SceneObject* hint : scene.hints) hints.draw(*hint, now);
    ConfettiPainter confetti(painter, view);
    for (const engine::ParticleEffect* effect : scene.effects) confetti.draw(*effect, now);
    if (debugLines_) debug(runtime, painter, view);
}

void SceneRenderer::debug(engine::Runtime& runtime, Painter& painter, const WorldView& view) {
    for (const engine::DebugLine& line : runtime.debug().lines()) {
        const std::array<glm::vec2, 2> ends{view.toScreen(line.from), view.toScreen(line.to)};
        // The width is already in pixels here, unlike the scene's lines, whose world width goes
        // through view.pixels.
        painter.line(ends, 2.0f, line.color);
    }
}

void SceneRenderer::draw() {
    SDL_SetRenderDrawColor(renderer_, byte(backdrop_.x), byte(backdrop_.y), byte(backdrop_.z), 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    list_.submit(renderer_);
    // Recorded only on drawing, so a frame that was prepared and then skipped does not become the
    // one to compare with.
    drawn_ = prepared_;
    drawnAny_ = true;
}

}  // namespace frontend
