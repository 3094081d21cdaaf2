#include "frontend/draw/SceneRenderer.h"

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include <glm/common.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/DebugDraw.h"
#include "engine/ui/ImageDisplay.h"
#include "engine/ui/LineDrawer.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/RawImageDisplay.h"
#include "engine/ui/TextLabel.h"
#include "frontend/draw/BoardPainter.h"
#include "frontend/draw/ConfettiPainter.h"
#include "frontend/draw/DirtyRegion.h"
#include "frontend/draw/HandPainter.h"
#include "frontend/draw/HintPainter.h"
#include "frontend/draw/Painter.h"
#include "frontend/draw/PiecePainter.h"
#include "frontend/draw/SceneInventory.h"
#include "frontend/draw/SnakePainter.h"
#include "frontend/draw/Theme.h"
#include "frontend/draw/WidgetPainter.h"
#include "frontend/draw/WorldView.h"

namespace frontend {

namespace {

Uint8 byte(float value) {
    return static_cast<Uint8>(glm::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Mixes the values a still frame depends on into one number.
class StillKey {
public:
    template <class Value>
    void add(const Value& value) {
        static_assert(std::is_trivially_copyable_v<Value>);
        bytes(&value, sizeof value);
    }
    void add(const std::string& text) { add(std::string_view(text)); }
    void add(std::string_view text) {
        add(text.size());
        bytes(text.data(), text.size());
    }
    void widget(const engine::SceneObject& object) {
        add(&object);
        for (const auto& component : object.components()) {
            if (const auto* widget = dynamic_cast<const engine::Widget*>(component.get())) {
                const engine::ScreenRect rect = widget->screenRect();
                add(rect.min);
                add(rect.max);
                add(widget->color);
            }
            if (const auto* label = dynamic_cast<const engine::TextLabel*>(component.get())) {
                add(label->text);
                add(label->fontSize);
                add(label->align);
                add(label->bold);
            } else if (const auto* button = dynamic_cast<const engine::Button*>(component.get())) {
                add(button->pressed());
                add(button->focused());
                add(button->interactable);
                add(button->label);
                add(button->icon);
            } else if (const auto* image =
                           dynamic_cast<const engine::ImageDisplay*>(component.get())) {
                add(image->picture);
                add(image->cornerRadius);
            } else if (const auto* raw =
                           dynamic_cast<const engine::RawImageDisplay*>(component.get())) {
                add(raw->version);
                add(raw->width);
                add(raw->height);
            }
        }
    }
    std::uint64_t value() const { return value_ | 1u; }

private:
    void bytes(const void* data, std::size_t size) {
        const auto* at = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ at[i]) * 0x100000001b3ull;
    }

    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, engine::Log& log, bool software,
                             Uint32 cacheFormat)
    : renderer_(renderer),
      cacheFormat_(cacheFormat),
      text_(renderer, log),
      rawImages_(renderer),
      board_(software),
      widgets_(software),
      moving_(software, !software),
      overlay_(software) {}

SceneRenderer::~SceneRenderer() = default;

// The board's list depends on the screen, the camera and the roads (and on
// which objects there are); the widgets' only on the widgets.
std::uint64_t SceneRenderer::boardKeyOf(engine::Runtime& runtime,
                                        const SceneInventory& scene) const {
    StillKey key;
    key.add(runtime.screenSize());
    key.add(runtime.changes().structure());
    key.add(debugLines_);
    if (const engine::Camera* camera = runtime.mainCamera()) {
        key.add(camera);
        key.add(camera->object().position());
        key.add(camera->object().rotation());
        key.add(camera->orthographicSize);
        key.add(camera->background);
    }
    for (const engine::LineDrawer* path : scene.roads) {
        for (const glm::vec3& point : path->positions()) key.add(point);
    }
    return key.value();
}

std::uint64_t SceneRenderer::widgetKeyOf(engine::Runtime& runtime,
                                         const SceneInventory& scene) const {
    StillKey key;
    key.add(runtime.screenSize());
    key.add(runtime.changes().structure());
    for (const engine::SceneObject* object : scene.widgets) key.widget(*object);
    return key.value();
}

const SceneInventory& SceneRenderer::inventory(engine::Runtime& runtime) {
    const std::uint64_t structure = runtime.changes().structure();
    if (!inventory_ || inventoryOf_ != &runtime || inventoryStructure_ != structure) {
        inventory_ = std::make_unique<SceneInventory>(SceneInventory::take(runtime));
        inventoryOf_ = &runtime;
        inventoryStructure_ = structure;
    }
    return *inventory_;
}

bool SceneRenderer::prepare(engine::Runtime& runtime) {
    const glm::vec2 screen = runtime.screenSize();
    const engine::Camera* camera = runtime.mainCamera();
    if (camera)
        backdrop_ = {camera->background[0], camera->background[1], camera->background[2], 1.0f};
    const WorldView view(camera);
    const SceneInventory& scene = inventory(runtime);

    moving_.clear();
    overlay_.clear();
    animating_ = false;
    if (view.valid()) {
        Painter painter(moving_, screen);
        moving(runtime, painter, view, scene);
        Painter top(overlay_, screen);
        overlay(runtime, top, view, scene);
    }
    movingItems_ = moving_.items();
    overlayItems_ = overlay_.items();

    const std::uint64_t boardKey = boardKeyOf(runtime, scene);
    const std::uint64_t widgetKey = widgetKeyOf(runtime, scene);
    const bool boardChanged = boardKey != boardKey_;
    const bool widgetsChanged = widgetKey != widgetKey_;
    if (boardChanged) {
        boardKey_ = boardKey;
        layOutBoard(screen, view, scene);
    }
    if (widgetsChanged) {
        widgetKey_ = widgetKey;
        layOutWidgets(screen, scene);
    }
    const bool stillChanged = boardChanged || widgetsChanged;
    if (stillChanged) cacheStale_ = true;
    inOrder_ = crossesWidgets();
    return stillChanged || !shown_.valid || inOrder_ != shown_.inOrder ||
           movingItems_ != shown_.moving || overlayItems_ != shown_.overlay;
}

void SceneRenderer::layOutBoard(glm::vec2 screen, const WorldView& view,
                                const SceneInventory& scene) {
    board_.clear();
    Painter boardPainter(board_, screen);
    if (view.valid()) stillBoard(boardPainter, view, scene);
    boardItems_ = board_.items();
}

BoardPainter::CellTile SceneRenderer::cellTile(const WorldView& view) {
    const float scale = view.pixels(1.0f);
    if (cellTile_ && scale == cellTileScale_) return cellTileShown_;
    cellTile_.reset();
    cellTileShown_ = {};
    cellTileScale_ = scale;
    const int side = BoardPainter::tilePixels(scale);
    if (side < 2 || side > 1024) return {};
    cellTile_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      side, side));
    if (!cellTile_ || SDL_SetRenderTarget(renderer_, cellTile_.get()) != 0) {
        cellTile_.reset();
        return {};
    }
    DrawList shapes(true);
    Painter painter(shapes, glm::vec2(static_cast<float>(side)));
    BoardPainter::cellShapes(painter, glm::vec2(static_cast<float>(side) * 0.5f), scale);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, byte(Theme::plate.x), byte(Theme::plate.y),
                           byte(Theme::plate.z), 255);
    SDL_RenderClear(renderer_);
    shapes.submit(renderer_);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetTextureBlendMode(cellTile_.get(), SDL_BLENDMODE_NONE);
    cellTileShown_ = {cellTile_.get(), ++cellTilesMade_, side};
    return cellTileShown_;
}

// The caches forget only here what the new lists no longer use: the kept
// lists keep drawing their textures (from the cache, in order, or without a
// cache at all) until the next layout. The board draws no text or pictures.
void SceneRenderer::layOutWidgets(glm::vec2 screen, const SceneInventory& scene) {
    widgets_.clear();
    Painter widgetPainter(widgets_, screen);
    stillWidgets(widgetPainter, scene);
    rawImages_.endFrame();
    text_.endFrame();
    widgetItems_ = widgets_.items();
}

bool SceneRenderer::crossesWidgets() const {
    for (const DrawList::Item& thing : movingItems_) {
        for (const DrawList::Item& widget : widgetItems_) {
            if (thing.box.overlaps(widget.box)) return true;
        }
    }
    return false;
}

void SceneRenderer::stillBoard(Painter& painter, const WorldView& view,
                               const SceneInventory& scene) {
    BoardPainter(painter, view, backdrop_, cellTile(view)).draw(scene);
}

void SceneRenderer::stillWidgets(Painter& painter, const SceneInventory& scene) {
    WidgetPainter widgets(painter, text_, rawImages_);
    for (const engine::SceneObject* object : scene.widgets) {
        painter.beginItem();
        widgets.draw(*object);
    }
}

// Each moving thing is an item of the list, so that a frame can tell which
// ones changed and whether one crosses a widget.
void SceneRenderer::moving(engine::Runtime& runtime, Painter& painter, const WorldView& view,
                           const SceneInventory& scene) {
    const double now = runtime.time();
    for (const engine::LineDrawer* line : scene.plainLines) {
        painter.beginItem();
        std::vector<glm::vec2> points;
        for (const glm::vec3& point : line->positions()) points.push_back(view.toScreen(point));
        painter.line(points, view.pixels(line->width), line->color);
    }
    SnakePainter snakes(painter, view, now);
    snakes.draw(scene.bodies);
    animating_ = animating_ || snakes.shaking();
    for (const engine::SceneObject* cursor : scene.cursors) {
        painter.beginItem();
        snakes.cursor(*cursor);
    }
    PiecePainter(painter, view).draw(scene.pieces);
    HandPainter hands(painter, text_, view);
    for (const engine::SceneObject* hand : scene.hands) hands.draw(*hand, now);
    animating_ = animating_ || !scene.hands.empty();
    HintPainter hints(painter, view);
    for (const engine::SceneObject* hint : scene.hints) {
        painter.beginItem();
        hints.draw(*hint);
    }
    if (debugLines_) {
        painter.beginItem();
        debug(runtime, painter, view);
    }
}

void SceneRenderer::overlay(engine::Runtime& runtime, Painter& painter, const WorldView& view,
                            const SceneInventory& scene) {
    const double now = runtime.time();
    ConfettiPainter confetti(painter, view);
    for (const engine::ParticleEffect* effect : scene.effects) {
        painter.beginItem();
        const bool playing = confetti.draw(*effect, now);
        animating_ = animating_ || playing;
    }
}

void SceneRenderer::debug(engine::Runtime& runtime, Painter& painter, const WorldView& view) {
    for (const engine::DebugLine& line : runtime.debug().lines()) {
        const std::array<glm::vec2, 2> ends{view.toScreen(line.from), view.toScreen(line.to)};
        painter.line(ends, 2.0f, line.color);
    }
}

void SceneRenderer::clear() {
    SDL_SetRenderDrawColor(renderer_, byte(backdrop_.x), byte(backdrop_.y), byte(backdrop_.z), 255);
    SDL_RenderClear(renderer_);
}

// The still part into its texture; without one (no target textures), the
// frame is drawn in order instead. A renderer that refused the texture is
// asked again only at a new size or after invalidate().
void SceneRenderer::renderCache() {
    const SDL_Rect bounds = outputRect();
    const glm::vec2 size{static_cast<float>(bounds.w), static_cast<float>(bounds.h)};
    if (size != cacheSize_) {
        cache_.reset();
        cacheSize_ = size;
        cacheRefused_ = false;
    }
    if (!cache_ && !cacheRefused_) {
        cache_.reset(SDL_CreateTexture(renderer_, cacheFormat_, SDL_TEXTUREACCESS_TARGET, bounds.w,
                                       bounds.h));
        if (cache_) SDL_SetTextureBlendMode(cache_.get(), SDL_BLENDMODE_NONE);
    }
    if (cache_ && SDL_SetRenderTarget(renderer_, cache_.get()) != 0) cache_.reset();
    if (!cache_) {
        cacheRefused_ = true;
        return;
    }
    clear();
    board_.submit(renderer_);
    widgets_.submit(renderer_);
    SDL_SetRenderTarget(renderer_, nullptr);
    rememberCache();
}

// Draws the still part again only where it changed since the cache was
// drawn, and adds those places to the frame's region; false when the whole
// cache must be drawn again.
bool SceneRenderer::refreshCache(DirtyRegion& frame) {
    const SDL_Rect bounds = outputRect();
    if (!cache_ || !cached_.valid || cached_.backdrop != backdrop_ ||
        cacheSize_ != glm::vec2(static_cast<float>(bounds.w), static_cast<float>(bounds.h))) {
        return false;
    }
    DirtyRegion still(bounds);
    still.addChanges(cached_.board, boardItems_);
    still.addChanges(cached_.widgets, widgetItems_);
    std::vector<DrawList::Item> everything = boardItems_;
    everything.insert(everything.end(), widgetItems_.begin(), widgetItems_.end());
    still.closeOver(everything);
    if (still.share() > wholeFrameShare) return false;
    if (!still.empty()) {
        if (SDL_SetRenderTarget(renderer_, cache_.get()) != 0) return false;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, byte(backdrop_.x), byte(backdrop_.y), byte(backdrop_.z),
                               255);
        for (const SDL_Rect& rect : still.rects()) {
            SDL_RenderSetClipRect(renderer_, &rect);
            SDL_RenderFillRect(renderer_, &rect);
            board_.submitWithin(renderer_, rect);
            widgets_.submitWithin(renderer_, rect);
            frame.add(rect);
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderTarget(renderer_, nullptr);
    }
    rememberCache();
    return true;
}

void SceneRenderer::rememberCache() {
    cacheStale_ = false;
    cached_.valid = true;
    cached_.backdrop = backdrop_;
    cached_.board = boardItems_;
    cached_.widgets = widgetItems_;
}

SDL_Rect SceneRenderer::outputRect() const {
    SDL_Rect bounds{0, 0, 0, 0};
    SDL_GetRendererOutputSize(renderer_, &bounds.w, &bounds.h);
    return bounds;
}

void SceneRenderer::draw() {
    if (!inOrder_ && cacheStale_) renderCache();
    if (inOrder_ || !cache_) {
        clear();
        board_.submit(renderer_);
        moving_.submit(renderer_);
        widgets_.submit(renderer_);
    } else {
        SDL_RenderCopy(renderer_, cache_.get(), nullptr, nullptr);
        moving_.submit(renderer_);
    }
    overlay_.submit(renderer_);
    remember();
}

// A frame drawn in order (a moving thing over a widget) is drawn in parts
// too, from the lists instead of the cache; switching between the two ways
// changes which of a widget and a moving thing is on top, so that frame is
// drawn whole.
const SceneRenderer::DrawnArea& SceneRenderer::drawChanges() {
    drawn_.whole = true;
    drawn_.rects.clear();
    DirtyRegion region(outputRect());
    if (!shown_.valid || inOrder_ != shown_.inOrder || shown_.backdrop != backdrop_ ||
        (!inOrder_ && cacheStale_ && !refreshCache(region))) {
        draw();
        return drawn_;
    }
    std::vector<DrawList::Item> everything = movingItems_;
    everything.insert(everything.end(), overlayItems_.begin(), overlayItems_.end());
    if (inOrder_) {
        region.addChanges(shown_.board, boardItems_);
        region.addChanges(shown_.widgets, widgetItems_);
        everything.insert(everything.end(), boardItems_.begin(), boardItems_.end());
        everything.insert(everything.end(), widgetItems_.begin(), widgetItems_.end());
    }
    region.addChanges(shown_.moving, movingItems_);
    region.addChanges(shown_.overlay, overlayItems_);
    region.closeOver(everything);
    if (region.share() > wholeFrameShare) {
        draw();
        return drawn_;
    }
    drawn_.whole = false;
    drawn_.rects = region.rects();
    for (const SDL_Rect& rect : drawn_.rects) drawWithin(rect);
    SDL_RenderSetClipRect(renderer_, nullptr);
    remember();
    return drawn_;
}

void SceneRenderer::drawWithin(const SDL_Rect& rect) {
    SDL_RenderSetClipRect(renderer_, &rect);
    if (inOrder_) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, byte(backdrop_.x), byte(backdrop_.y), byte(backdrop_.z),
                               255);
        SDL_RenderFillRect(renderer_, &rect);
        board_.submitWithin(renderer_, rect);
        moving_.submitWithin(renderer_, rect);
        widgets_.submitWithin(renderer_, rect);
    } else {
        SDL_RenderCopy(renderer_, cache_.get(), &rect, &rect);
        moving_.submitWithin(renderer_, rect);
    }
    overlay_.submitWithin(renderer_, rect);
}

void SceneRenderer::remember() {
    shown_.valid = true;
    shown_.inOrder = inOrder_;
    shown_.backdrop = backdrop_;
    shown_.board = boardItems_;
    shown_.widgets = widgetItems_;
    shown_.moving = movingItems_;
    shown_.overlay = overlayItems_;
}

}  // namespace frontend
