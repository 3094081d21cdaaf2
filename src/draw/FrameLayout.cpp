/*
 * Turns the runtime's scene into four draw lists, redoing the still ones only when a hash of their
 * inputs changes. layOut() drives it: it takes the camera view and the cached inventory, rebuilds
 * the moving and overlay lists, then compares fresh board and widget keys with the stored ones and
 * rebuilds the lists that differ. The crossing test comes last, since it reads the item boxes of
 * both the moving and the widget list.
 */
#include "draw/FrameLayout.h"

#include <array>
#include <string>
#include <string_view>
#include <type_traits>

#include <glm/vec2.hpp>

#include "draw/BoardPainter.h"
#include "draw/ConfettiPainter.h"
#include "draw/HandPainter.h"
#include "draw/HintPainter.h"
#include "draw/Painter.h"
#include "draw/PiecePainter.h"
#include "draw/SceneInventory.h"
#include "draw/SnakePainter.h"
#include "draw/TextureSource.h"
#include "draw/WidgetPainter.h"
#include "draw/WorldView.h"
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

namespace draw {

namespace {

// Mixes the values a still frame depends on into one number.
class StillKey {
public:
    // Hashes the raw bytes of the value, so a pointer counts by its address, not by what it points
    // to. The assertion keeps out types such as std::vector, whose bytes don't hold their
    // contents.
    template <class Value>
    void add(const Value& value) {
        static_assert(std::is_trivially_copyable_v<Value>);
        bytes(&value, sizeof value);
    }
    // Without this overload a std::string would pick the template as the closer match and fail its
    // assertion.
    void add(const std::string& text) { add(std::string_view(text)); }
    void add(std::string_view text) {
        // The length goes in first so that neighbouring texts can't run together: "ab" then "c"
        // feeds in other bytes than "a" then "bc".
        add(text.size());
        bytes(text.data(), text.size());
    }
    // A field that starts to affect how a widget is drawn has to be added here too, or changing it
    // alone leaves the old list standing.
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
    // Setting the lowest bit keeps the key from being 0, the value that invalidate() and a new
    // FrameLayout store, so the next comparison finds a difference.
    std::uint64_t value() const { return value_ | 1u; }

private:
    void bytes(const void* data, std::size_t size) {
        const auto* at = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ at[i]) * 0x100000001b3ull;
    }

    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

}  // namespace

// The moving list alone also gets the negated flag, which gives up its soft edges under a software
// renderer. The backdrop holds the default colour until a camera is seen.
FrameLayout::FrameLayout(TextureSource& textures, bool software)
    : textures_(textures),
      board_(software),
      widgets_(software),
      moving_(software, !software),
      overlay_(software),
      backdrop_(engine::Camera::defaultBackground) {}

// Defined here because the header only declares SceneInventory, and the unique_ptr needs the
// complete type to delete it.
FrameLayout::~FrameLayout() = default;

FrameLayout::Changes FrameLayout::layOut(engine::Runtime& runtime) {
    const glm::vec2 screen = runtime.screenSize();
    const engine::Camera* camera = runtime.mainCamera();
    if (camera)
        backdrop_ = {camera->background[0], camera->background[1], camera->background[2], 1.0f};
    const WorldView view(camera);
    const SceneInventory& scene = inventory(runtime);

    moving_.clear();
    overlay_.clear();
    // moving() and overlay() can raise this flag but not lower it, so it is reset before they run.
    animating_ = false;
    if (view.valid()) {
        Painter painter(moving_, screen);
        moving(runtime, painter, view, scene);
        Painter top(overlay_, screen);
        overlay(runtime, top, view, scene);
    }
    movingItems_ = moving_.items();
    overlayItems_ = overlay_.items();

    Changes changes;
    const std::uint64_t boardKey = boardKeyOf(runtime, scene);
    const std::uint64_t widgetKey = widgetKeyOf(runtime, scene);
    changes.board = boardKey != boardKey_;
    changes.widgets = widgetKey != widgetKey_;
    if (changes.board) {
        boardKey_ = boardKey;
        layOutBoard(screen, view, scene);
    }
    if (changes.widgets) {
        widgetKey_ = widgetKey;
        layOutWidgets(screen, scene);
    }
    inOrder_ = crossesWidgets();
    return changes;
}

// The board's list depends on the screen, the camera and the roads (and on
// which objects there are); the widgets' only on the widgets.
std::uint64_t FrameLayout::boardKeyOf(engine::Runtime& runtime, const SceneInventory& scene) const {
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
    // Of the roads only the points are hashed. Anything else that stillBoard() comes to depend on
    // needs a line here, or the kept board outlives the change.
    for (const engine::LineDrawer* path : scene.roads) {
        for (const glm::vec3& point : path->positions()) key.add(point);
    }
    return key.value();
}

std::uint64_t FrameLayout::widgetKeyOf(engine::Runtime& runtime,
                                       const SceneInventory& scene) const {
    // The camera is left out, so panning or zooming alone keeps the widget list.
    StillKey key;
    key.add(runtime.screenSize());
    key.add(runtime.changes().structure());
    for (const engine::SceneObject* object : scene.widgets) key.widget(*object);
    return key.value();
}

const SceneInventory& FrameLayout::inventory(engine::Runtime& runtime) {
    const std::uint64_t structure = runtime.changes().structure();
    // The runtime's address is compared too, because two runtimes may have the same counter value.
    // The inventory hands out bare pointers to scene objects, so it must not be used past a
    // structure change.
    if (!inventory_ || inventoryOf_ != &runtime || inventoryStructure_ != structure) {
        inventory_ = std::make_unique<SceneInventory>(SceneInventory::take(runtime));
        inventoryOf_ = &runtime;
        inventoryStructure_ = structure;
    }
    return *inventory_;
}

void FrameLayout::layOutBoard(glm::vec2 screen, const WorldView& view,
                              const SceneInventory& scene) {
    board_.clear();
    Painter boardPainter(board_, screen);
    // Without a valid view the list stays empty after the clear. layOut() has stored the new key
    // by then, so nothing is redone until an input changes.
    if (view.valid()) stillBoard(boardPainter, view, scene);
    boardItems_ = board_.items();
}

// The textures forget only here what the new lists no longer use: the kept
// lists keep drawing them (from a cache, in order, or without a cache at all)
// until the next layout. The board draws no text or pictures.
void FrameLayout::layOutWidgets(glm::vec2 screen, const SceneInventory& scene) {
    widgets_.clear();
    Painter widgetPainter(widgets_, screen);
    stillWidgets(widgetPainter, scene);
    // This has to follow the drawing, when the new widgets have asked for their textures; the
    // moving list asked for its own earlier in layOut().
    textures_.forgetUnused();
    widgetItems_ = widgets_.items();
}

// Compares boxes, not shapes, so a near miss may count as a crossing; that only means drawing in
// order. The overlay is not tested, as it lies on top either way.
bool FrameLayout::crossesWidgets() const {
    for (const DrawList::Item& thing : movingItems_) {
        for (const DrawList::Item& widget : widgetItems_) {
            if (thing.box.overlaps(widget.box)) return true;
        }
    }
    return false;
}

void FrameLayout::stillBoard(Painter& painter, const WorldView& view, const SceneInventory& scene) {
    BoardPainter(painter, view, backdrop_, textures_.cellTile(view.pixels(1.0f))).draw(scene);
}

void FrameLayout::stillWidgets(Painter& painter, const SceneInventory& scene) {
    WidgetPainter widgets(painter, textures_);
    for (const engine::SceneObject* object : scene.widgets) {
        painter.beginItem();
        widgets.draw(*object);
    }
}

// Each moving thing is an item of the list, so that a frame can tell which
// ones changed and whether one crosses a widget.
void FrameLayout::moving(engine::Runtime& runtime, Painter& painter, const WorldView& view,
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
    HandPainter hands(painter, textures_, view);
    // No beginItem() here: HandPainter begins three items itself for a hand that has a target.
    for (const engine::SceneObject* hand : scene.hands) hands.draw(*hand, now);
    // A hand in the scene counts as animation even if it lacks a target and draws nothing.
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

void FrameLayout::overlay(engine::Runtime& runtime, Painter& painter, const WorldView& view,
                          const SceneInventory& scene) {
    const double now = runtime.time();
    ConfettiPainter confetti(painter, view);
    for (const engine::ParticleEffect* effect : scene.effects) {
        painter.beginItem();
        // The result is stored before it is combined: in animating_ || confetti.draw(...) the call
        // would be skipped once the flag was true, and later effects would go undrawn.
        const bool playing = confetti.draw(*effect, now);
        animating_ = animating_ || playing;
    }
}

void FrameLayout::debug(engine::Runtime& runtime, Painter& painter, const WorldView& view) {
    for (const engine::DebugLine& line : runtime.debug().lines()) {
        const std::array<glm::vec2, 2> ends{view.toScreen(line.from), view.toScreen(line.to)};
        // The width is 2 pixels at any zoom, while plain lines scale through view.pixels().
        painter.line(ends, 2.0f, line.color);
    }
}

}  // namespace draw
