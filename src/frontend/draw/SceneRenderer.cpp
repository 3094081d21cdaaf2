/*
 * Draws the laid-out scene while repeating as little work as possible. Board and widgets, the
 * still part, are kept in a cache texture, with moving things and the overlay drawn over it; in an
 * in-order frame the moving things go between board and widgets, straight from the lists. A frame
 * starts with prepare, which lays out the lists that draw or drawChanges then reads. Two records
 * serve the comparisons: one of what the cache holds, one of what the last frame showed.
 */
#include "frontend/draw/SceneRenderer.h"

#include "frontend/draw/DirtyRegion.h"

namespace frontend {

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, engine::Log& log, bool software,
                             Uint32 cacheFormat)
    : renderer_(renderer),
      cacheFormat_(cacheFormat),
      textures_(renderer, log),
      layout_(textures_, software),
      submitter_(renderer, textures_.table()) {}

SceneRenderer::~SceneRenderer() = default;

// Tells whether the frame would differ from the one shown. The stale flag is only ever set here
// and is cleared once the cache has been redrawn, so a change survives frames that don't touch the
// cache.
bool SceneRenderer::prepare(engine::Runtime& runtime) {
    const draw::FrameLayout::Changes changes = layout_.layOut(runtime);
    if (changes.any()) cacheStale_ = true;
    return changes.any() || !shown_.valid || layout_.inOrder() != shown_.inOrder ||
           layout_.movingItems() != shown_.moving || layout_.overlayItems() != shown_.overlay;
}

void SceneRenderer::useBackdropColour() {
    ListSubmitter::setDrawColour(renderer_, layout_.backdrop());
}

void SceneRenderer::clear() {
    useBackdropColour();
    SDL_RenderClear(renderer_);
}

// The still part into its texture; without one (no target textures), the
// frame is drawn in order instead. A renderer that refused the texture is
// asked again only at a new size or after invalidate().
void SceneRenderer::renderCache() {
    const SDL_Rect bounds = outputRect();
    const glm::vec2 size{static_cast<float>(bounds.w), static_cast<float>(bounds.h)};
    // A new size discards the texture and also forgets an earlier refusal, so creation is tried
    // once more.
    if (size != cacheSize_) {
        cache_.reset();
        cacheSize_ = size;
        cacheRefused_ = false;
    }
    if (!cache_ && !cacheRefused_) {
        cache_.reset(SDL_CreateTexture(renderer_, cacheFormat_, SDL_TEXTUREACCESS_TARGET, bounds.w,
                                       bounds.h));
        // The copy must replace what is on screen, so that no clear is needed before it.
        if (cache_) SDL_SetTextureBlendMode(cache_.get(), SDL_BLENDMODE_NONE);
    }
    if (cache_ && SDL_SetRenderTarget(renderer_, cache_.get()) != 0) cache_.reset();
    if (!cache_) {
        // The stale flag stays set on this path, as nothing was cached; draw sees the missing
        // texture and submits the lists itself.
        cacheRefused_ = true;
        return;
    }
    clear();
    submitter_.submit(layout_.board());
    submitter_.submit(layout_.widgets());
    SDL_SetRenderTarget(renderer_, nullptr);
    rememberCache();
}

// Draws the still part again only where it changed since the cache was
// drawn, and adds those places to the frame's region; false when the whole
// cache must be drawn again.
bool SceneRenderer::refreshCache(DirtyRegion& frame) {
    const SDL_Rect bounds = outputRect();
    // Without a valid cache of the same size and backdrop there is nothing to compare with or to
    // patch.
    if (!cache_ || !cached_.valid || cached_.backdrop != layout_.backdrop() ||
        cacheSize_ != glm::vec2(static_cast<float>(bounds.w), static_cast<float>(bounds.h))) {
        return false;
    }
    DirtyRegion still(bounds);
    still.addChanges(cached_.board, layout_.boardItems());
    still.addChanges(cached_.widgets, layout_.widgetItems());
    // Closing needs unchanged items too: a changed rectangle may cut through a scaled picture that
    // itself stayed the same.
    std::vector<draw::DrawList::Item> everything = layout_.boardItems();
    everything.insert(everything.end(), layout_.widgetItems().begin(), layout_.widgetItems().end());
    still.closeOver(everything);
    // Each false return comes before anything is added to the frame's region, so the caller can
    // simply draw the whole frame.
    if (still.share() > wholeFrameShare) return false;
    if (!still.empty()) {
        if (SDL_SetRenderTarget(renderer_, cache_.get()) != 0) return false;
        // The fill has to wipe out the old pixels, not blend with them, before the lists are drawn
        // on top.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        useBackdropColour();
        for (const SDL_Rect& rect : still.rects()) {
            SDL_RenderSetClipRect(renderer_, &rect);
            SDL_RenderFillRect(renderer_, &rect);
            submitter_.submitWithin(layout_.board(), rect);
            submitter_.submitWithin(layout_.widgets(), rect);
            // What changed in the cache must also be copied to the window, even where no moving
            // thing changed.
            frame.add(rect);
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderTarget(renderer_, nullptr);
    }
    rememberCache();
    return true;
}

void SceneRenderer::rememberCache() {
    // The cache's record is separate from the shown frame's because in-order frames change the
    // screen but leave the cache as it was.
    cacheStale_ = false;
    cached_.valid = true;
    cached_.backdrop = layout_.backdrop();
    cached_.board = layout_.boardItems();
    cached_.widgets = layout_.widgetItems();
}

SDL_Rect SceneRenderer::outputRect() const {
    SDL_Rect bounds{0, 0, 0, 0};
    SDL_GetRendererOutputSize(renderer_, &bounds.w, &bounds.h);
    return bounds;
}

void SceneRenderer::draw() {
    // An in-order frame doesn't use the cache, so a stale one is left until it is needed again.
    if (!layout_.inOrder() && cacheStale_) renderCache();
    if (layout_.inOrder() || !cache_) {
        clear();
        submitter_.submit(layout_.board());
        submitter_.submit(layout_.moving());
        submitter_.submit(layout_.widgets());
    } else {
        SDL_RenderCopy(renderer_, cache_.get(), nullptr, nullptr);
        submitter_.submit(layout_.moving());
    }
    submitter_.submit(layout_.overlay());
    remember();
}

// A frame drawn in order (a moving thing over a widget) is drawn in parts
// too, from the lists instead of the cache; switching between the two ways
// changes which of a widget and a moving thing is on top, so that frame is
// drawn whole.
const SceneRenderer::DrawnArea& SceneRenderer::drawChanges() {
    // The early returns below report a whole frame with no rectangles; only the partial path at
    // the end changes that.
    drawn_.whole = true;
    drawn_.rects.clear();
    DirtyRegion region(outputRect());
    if (!shown_.valid || layout_.inOrder() != shown_.inOrder ||
        shown_.backdrop != layout_.backdrop() ||
        (!layout_.inOrder() && cacheStale_ && !refreshCache(region))) {
        draw();
        return drawn_;
    }
    std::vector<draw::DrawList::Item> everything = layout_.movingItems();
    everything.insert(everything.end(), layout_.overlayItems().begin(),
                      layout_.overlayItems().end());
    // With the cache in use, board and widget changes are already in the region and their pixels
    // are copied one to one. Drawn from the lists, they must be compared and closed over here.
    if (layout_.inOrder()) {
        region.addChanges(shown_.board, layout_.boardItems());
        region.addChanges(shown_.widgets, layout_.widgetItems());
        everything.insert(everything.end(), layout_.boardItems().begin(),
                          layout_.boardItems().end());
        everything.insert(everything.end(), layout_.widgetItems().begin(),
                          layout_.widgetItems().end());
    }
    region.addChanges(shown_.moving, layout_.movingItems());
    region.addChanges(shown_.overlay, layout_.overlayItems());
    region.closeOver(everything);
    if (region.share() > wholeFrameShare) {
        draw();
        return drawn_;
    }
    // The region may be empty, in which case nothing is drawn and the result holds no rectangles.
    drawn_.whole = false;
    drawn_.rects = region.rects();
    for (const SDL_Rect& rect : drawn_.rects) drawWithin(rect);
    SDL_RenderSetClipRect(renderer_, nullptr);
    remember();
    return drawn_;
}

void SceneRenderer::drawWithin(const SDL_Rect& rect) {
    SDL_RenderSetClipRect(renderer_, &rect);
    if (layout_.inOrder()) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        useBackdropColour();
        SDL_RenderFillRect(renderer_, &rect);
        submitter_.submitWithin(layout_.board(), rect);
        submitter_.submitWithin(layout_.moving(), rect);
        submitter_.submitWithin(layout_.widgets(), rect);
    } else {
        // The same rectangle serves as source and target because the cache is as large as the
        // output, so the copy is never scaled.
        SDL_RenderCopy(renderer_, cache_.get(), &rect, &rect);
        submitter_.submitWithin(layout_.moving(), rect);
    }
    submitter_.submitWithin(layout_.overlay(), rect);
}

// Records the lists as drawn. Both the whole and the partial path end here; otherwise the next
// frame would be compared with one no longer on screen.
void SceneRenderer::remember() {
    shown_.valid = true;
    shown_.inOrder = layout_.inOrder();
    shown_.backdrop = layout_.backdrop();
    shown_.board = layout_.boardItems();
    shown_.widgets = layout_.widgetItems();
    shown_.moving = layout_.movingItems();
    shown_.overlay = layout_.overlayItems();
}

}  // namespace frontend
