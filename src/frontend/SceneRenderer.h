// Draws what the runtime's scenes hold onto an SDL renderer: the backdrop,
// the board, snakes, hands and confetti in world space, then the widgets in
// hierarchy order. A frame is laid out first so an unchanged one can be skipped.
#pragma once

#include <SDL.h>

#include <cstdint>

#include <glm/vec4.hpp>

#include "frontend/DrawList.h"
#include "frontend/RawImageCache.h"
#include "frontend/TextCache.h"

namespace engine {
class Log;
class Runtime;
}  // namespace engine

namespace frontend {

class Painter;
class SceneInventory;
class WorldView;

class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, engine::Log& log);

    // Lays the frame out; true when it differs from the last frame drawn.
    bool prepare(engine::Runtime& runtime);
    // Clears the target and draws the prepared frame.
    void draw();
    void setDebugLines(bool shown) { debugLines_ = shown; }
    bool debugLines() const { return debugLines_; }

private:
    void world(engine::Runtime& runtime, Painter& painter, const WorldView& view,
               const SceneInventory& scene);
    void debug(engine::Runtime& runtime, Painter& painter, const WorldView& view);

    SDL_Renderer* renderer_;
    TextCache text_;
    RawImageCache rawImages_;
    DrawList list_;
    glm::vec4 backdrop_{0.1f, 0.12f, 0.16f, 1.0f};
    std::uint64_t prepared_ = 0;
    std::uint64_t drawn_ = 0;
    bool drawnAny_ = false;
    bool debugLines_ = false;
};

}  // namespace frontend
