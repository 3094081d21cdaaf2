// Draws what the runtime's scenes hold onto an SDL renderer, in three parts:
// the still part (the backdrop, the board, the widgets), drawn once into a
// cached texture and again only when it changes; the moving part (snakes,
// cursors, hands, lines), drawn over the copied cache; and an overlay
// (confetti) above everything. Where a moving thing crosses a widget, the
// frame is drawn in order instead, so widgets stay on top.
//
// On a target that keeps its pixels between frames (a software window), a
// frame can also be drawn only where something changed since the last one:
// drawChanges() compares the moving things with those last drawn and draws
// just their old and new places (see DirtyRegion).
//
// A new drawn thing is one painter called from stillBoard(), moving() or
// overlay(), depending on whether it moves on its own.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Camera.h"
#include "frontend/draw/BoardPainter.h"
#include "frontend/draw/DrawList.h"
#include "frontend/draw/RawImageCache.h"
#include "frontend/draw/TextCache.h"
#include "frontend/window/SdlHandles.h"

namespace engine {
class Log;
class Runtime;
}  // namespace engine

namespace frontend {

class DirtyRegion;
class Painter;
class SceneInventory;
class WorldView;

class SceneRenderer {
public:
    // `software`: draw opaque fills without blending (SDL's software
    // renderer); `cacheFormat`: the target's pixel format, so that copying
    // the cache is a plain copy.
    SceneRenderer(SDL_Renderer* renderer, engine::Log& log, bool software,
                  Uint32 cacheFormat = SDL_PIXELFORMAT_ARGB8888);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // What drawChanges() drew: the whole frame, or only these rectangles.
    struct DrawnArea {
        bool whole = true;
        std::vector<SDL_Rect> rects;
    };
    // A changed part larger than this share of the window draws the whole frame.
    static constexpr double wholeFrameShare = 0.5;

    // Lays the frame out; true when it looks different from the last one drawn.
    bool prepare(engine::Runtime& runtime);
    // Draws the whole prepared frame onto the renderer's target.
    void draw();
    // Draws the prepared frame where it differs from the last frame drawn,
    // over that frame's pixels; the whole frame when there is no last frame
    // (or it was lost, see invalidate()), when the cache cannot be brought up
    // to date in parts, or when the frame starts or stops being drawn in
    // order. No rectangles: nothing changed.
    const DrawnArea& drawChanges();
    // True when the last prepared frame shows something that moves with the
    // clock alone (a tutorial hand, confetti, a snake's hit shake).
    bool animating() const { return animating_; }
    // Draws everything again next time (after the window's pixels were lost),
    // asking again for a cache texture the renderer refused.
    void invalidate() {
        boardKey_ = 0;
        widgetKey_ = 0;
        shown_.valid = false;
        cached_.valid = false;
        cacheRefused_ = false;
    }
    void setDebugLines(bool shown) {
        debugLines_ = shown;
        invalidate();
    }
    bool debugLines() const { return debugLines_; }

private:
    void stillBoard(Painter& painter, const WorldView& view, const SceneInventory& scene);
    void stillWidgets(Painter& painter, const SceneInventory& scene);
    void moving(engine::Runtime& runtime, Painter& painter, const WorldView& view,
                const SceneInventory& scene);
    void overlay(engine::Runtime& runtime, Painter& painter, const WorldView& view,
                 const SceneInventory& scene);
    void debug(engine::Runtime& runtime, Painter& painter, const WorldView& view);
    void layOutBoard(glm::vec2 screen, const WorldView& view, const SceneInventory& scene);
    void layOutWidgets(glm::vec2 screen, const SceneInventory& scene);
    // The texture that every cell of the board is stamped from, drawn again
    // only for a new cell size; an empty tile where the renderer has no
    // target textures (the cells are then drawn shape by shape).
    BoardPainter::CellTile cellTile(const WorldView& view);
    std::uint64_t boardKeyOf(engine::Runtime& runtime, const SceneInventory& scene) const;
    std::uint64_t widgetKeyOf(engine::Runtime& runtime, const SceneInventory& scene) const;
    const SceneInventory& inventory(engine::Runtime& runtime);
    bool crossesWidgets() const;
    void renderCache();
    bool refreshCache(DirtyRegion& frame);
    void rememberCache();
    SDL_Rect outputRect() const;
    void clear();
    void drawWithin(const SDL_Rect& rect);
    void remember();

    // What the last drawn frame showed.
    struct Shown {
        bool valid = false;
        bool inOrder = false;
        glm::vec4 backdrop{0.0f};
        std::vector<DrawList::Item> board;
        std::vector<DrawList::Item> widgets;
        std::vector<DrawList::Item> moving;
        std::vector<DrawList::Item> overlay;
    };
    // What the cached still part shows.
    struct Cached {
        bool valid = false;
        glm::vec4 backdrop{0.0f};
        std::vector<DrawList::Item> board;
        std::vector<DrawList::Item> widgets;
    };

    SDL_Renderer* renderer_;
    Uint32 cacheFormat_;
    TextCache text_;
    RawImageCache rawImages_;
    DrawList board_;
    DrawList widgets_;
    DrawList moving_;
    DrawList overlay_;
    std::vector<DrawList::Item> boardItems_;
    std::vector<DrawList::Item> widgetItems_;
    std::vector<DrawList::Item> movingItems_;
    std::vector<DrawList::Item> overlayItems_;
    Shown shown_;
    Cached cached_;
    DrawnArea drawn_;
    TextureHandle cache_;
    TextureHandle cellTile_;
    BoardPainter::CellTile cellTileShown_;
    float cellTileScale_ = 0.0f;
    std::uint64_t cellTilesMade_ = 0;
    glm::vec2 cacheSize_{0.0f};
    glm::vec4 backdrop_ = engine::Camera::defaultBackground;
    // What the board's and the widgets' lists were laid out from.
    std::uint64_t boardKey_ = 0;
    std::uint64_t widgetKey_ = 0;
    // The scene's drawn things, taken again only when objects came, went or
    // were switched (the scene's structure counter) or the runtime changed.
    std::unique_ptr<SceneInventory> inventory_;
    const engine::Runtime* inventoryOf_ = nullptr;
    std::uint64_t inventoryStructure_ = 0;
    bool cacheStale_ = true;
    bool cacheRefused_ = false;
    bool inOrder_ = false;
    bool animating_ = false;
    bool debugLines_ = false;
};

}  // namespace frontend
