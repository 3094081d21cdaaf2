// Draws the frame that draw::FrameLayout lays out onto an SDL renderer, in
// three parts: the still part (the backdrop, the board, the widgets), drawn
// once into a cached texture and again only when it changes; the moving part
// (snakes, cursors, hands, lines), drawn over the copied cache; and an
// overlay (confetti) above everything. Where a moving thing crosses a widget,
// the frame is drawn in order instead, so widgets stay on top.
//
// On a target that keeps its pixels between frames (a software window), a
// frame can also be drawn only where something changed since the last one:
// drawChanges() compares the things with those last drawn and draws just
// their old and new places (see DirtyRegion).
#pragma once

#include <SDL.h>

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "draw/DrawList.h"
#include "draw/FrameLayout.h"
#include "frontend/draw/ListSubmitter.h"
#include "frontend/draw/SdlTextureSource.h"
#include "frontend/window/SdlHandles.h"

namespace engine {
class Log;
class Runtime;
}  // namespace engine

namespace frontend {

class DirtyRegion;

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
    bool animating() const { return layout_.animating(); }
    // Draws everything again next time (after the window's pixels were lost),
    // asking again for a cache texture the renderer refused.
    void invalidate() {
        layout_.invalidate();
        shown_.valid = false;
        cached_.valid = false;
        cacheRefused_ = false;
    }
    void setDebugLines(bool shown) {
        layout_.setDebugLines(shown);
        invalidate();
    }
    bool debugLines() const { return layout_.debugLines(); }

private:
    void renderCache();
    bool refreshCache(DirtyRegion& frame);
    void rememberCache();
    SDL_Rect outputRect() const;
    void useBackdropColour();
    void clear();
    void drawWithin(const SDL_Rect& rect);
    void remember();

    // What the last drawn frame showed.
    struct Shown {
        bool valid = false;
        bool inOrder = false;
        glm::vec4 backdrop{0.0f};
        std::vector<draw::DrawList::Item> board;
        std::vector<draw::DrawList::Item> widgets;
        std::vector<draw::DrawList::Item> moving;
        std::vector<draw::DrawList::Item> overlay;
    };
    // What the cached still part shows.
    struct Cached {
        bool valid = false;
        glm::vec4 backdrop{0.0f};
        std::vector<draw::DrawList::Item> board;
        std::vector<draw::DrawList::Item> widgets;
    };

    SDL_Renderer* renderer_;
    Uint32 cacheFormat_;
    SdlTextureSource textures_;
    draw::FrameLayout layout_;
    ListSubmitter submitter_;
    Shown shown_;
    Cached cached_;
    DrawnArea drawn_;
    TextureHandle cache_;
    glm::vec2 cacheSize_{0.0f};
    bool cacheStale_ = true;
    bool cacheRefused_ = false;
};

}  // namespace frontend
