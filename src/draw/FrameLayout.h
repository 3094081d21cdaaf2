// Lays a frame out from the runtime's scenes as draw lists: the part of
// drawing that every front end shares. A frame is a backdrop colour and four
// lists: the still board (cells, walls, exits, roads) and the still widgets,
// laid out again only when what they are drawn from changes (their keys); the
// moving things (lines, snakes, cursors, pieces, hands, hints), and an overlay
// (confetti) above everything, laid out every frame. Every drawn thing is an
// item of its list (see DrawList), so a front end can tell what changed.
//
// Drawing order: the board and the widgets, then the moving list, then the
// overlay, so that a front end may keep the still part in a cache and draw
// only the rest over it. Where a moving thing crosses a widget, the frame must
// be drawn in order instead (board, moving, widgets, overlay), so widgets
// stay on top of what moves.
//
// A new drawn thing is one painter called from stillBoard(), moving() or
// overlay(), depending on whether it moves on its own.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "draw/DrawList.h"

namespace engine {
class Runtime;
}

namespace draw {

class Painter;
class SceneInventory;
class TextureSource;
class WorldView;

class FrameLayout {
public:
    // `software`: lists for a renderer that pays for every blended triangle
    // (opaque fills kept apart, moving things without their soft edges).
    FrameLayout(TextureSource& textures, bool software);
    ~FrameLayout();
    FrameLayout(const FrameLayout&) = delete;
    FrameLayout& operator=(const FrameLayout&) = delete;

    // Which still lists layOut() laid out again.
    struct Changes {
        bool board = false;
        bool widgets = false;
        bool any() const { return board || widgets; }
    };
    // Lays out the frame the runtime shows now, at its screen size.
    Changes layOut(engine::Runtime& runtime);

    // What to clear the frame to, opaque.
    glm::vec4 backdrop() const { return backdrop_; }
    const DrawList& board() const { return board_; }
    const DrawList& widgets() const { return widgets_; }
    const DrawList& moving() const { return moving_; }
    const DrawList& overlay() const { return overlay_; }
    const std::vector<DrawList::Item>& boardItems() const { return boardItems_; }
    const std::vector<DrawList::Item>& widgetItems() const { return widgetItems_; }
    const std::vector<DrawList::Item>& movingItems() const { return movingItems_; }
    const std::vector<DrawList::Item>& overlayItems() const { return overlayItems_; }
    // What the still lists were laid out from: equal keys, equal lists.
    std::uint64_t boardKey() const { return boardKey_; }
    std::uint64_t widgetKey() const { return widgetKey_; }
    // True when the frame shows something that moves with the clock alone (a
    // tutorial hand, confetti, a snake's hit shake).
    bool animating() const { return animating_; }
    // True when a moving thing crosses a widget: see the drawing order above.
    bool inOrder() const { return inOrder_; }

    // Lays the still lists out again next time.
    void invalidate() {
        boardKey_ = 0;
        widgetKey_ = 0;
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
    std::uint64_t boardKeyOf(engine::Runtime& runtime, const SceneInventory& scene) const;
    std::uint64_t widgetKeyOf(engine::Runtime& runtime, const SceneInventory& scene) const;
    const SceneInventory& inventory(engine::Runtime& runtime);
    bool crossesWidgets() const;

    TextureSource& textures_;
    DrawList board_;
    DrawList widgets_;
    DrawList moving_;
    DrawList overlay_;
    std::vector<DrawList::Item> boardItems_;
    std::vector<DrawList::Item> widgetItems_;
    std::vector<DrawList::Item> movingItems_;
    std::vector<DrawList::Item> overlayItems_;
    glm::vec4 backdrop_;
    std::uint64_t boardKey_ = 0;
    std::uint64_t widgetKey_ = 0;
    // The scene's drawn things, taken again only when objects came, went or
    // were switched (the scene's structure counter) or the runtime changed.
    std::unique_ptr<SceneInventory> inventory_;
    const engine::Runtime* inventoryOf_ = nullptr;
    std::uint64_t inventoryStructure_ = 0;
    bool inOrder_ = false;
    bool animating_ = false;
    bool debugLines_ = false;
};

}  // namespace draw
