/*
 * Scores four candidate boxes for the card against rectangles of the board and anchors the card at
 * the best one. place() runs at set-up and on each late tick: it works in screen pixels, asks
 * keepClear() for the rectangles, and lets put() restate the winner in the canvas's reference
 * units. The two descriptions of a spot, the pixel box in place() and the anchor and offset in
 * put(), must stay in step, or the card would land somewhere other than where it was tested.
 */
#include "play/CardPlacement.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/LineDrawer.h"
#include "engine/ui/ViewFit.h"
#include "engine/ui/Widget.h"
#include "look/Look.h"

namespace {

// Strict comparisons: boxes that only share an edge do not overlap.
bool overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Screen pixels between the card and a bar or the screen's edge.
constexpr float gapReference = 16.0f;

}  // namespace

CardPlacement::Clear CardPlacement::keepClear() const {
    Clear clear;
    const engine::Camera* camera = runtime().mainCamera();
    const engine::Scene* scene = runtime().activeScene();
    // With nothing to avoid, every spot scores 0 and the card goes to the top.
    if (!camera || !scene) return clear;
    // Half a world unit in pixels, so each box covers one unit square: at 0.02 units per pixel,
    // `half` is 25 and a box is 50 pixels wide.
    const float half = 0.5f / camera->worldUnitsPerPixel();
    auto box = [&](glm::vec3 world) {
        const glm::vec2 at{camera->worldToScreenPoint(world)};
        return engine::ScreenRect{at - half, at + half};
    };
    for (const engine::SceneObject* object : scene->objectList()) {
        if (!object->activeInHierarchy()) continue;
        if (engine::Look::is(*object, engine::LookRole::Cell)) {
            clear.cells.push_back(box(object->position()));
        }
        if (engine::Look::is(*object, engine::LookRole::ExitCell)) {
            clear.pieces.push_back(box(object->position()));
        }
        if (!engine::Look::is(*object, engine::LookRole::Body)) continue;
        if (const auto* body = object->getComponent<engine::LineDrawer>()) {
            // One box per point of the line, so a longer body weighs more in the count.
            for (const glm::vec3 point : body->positions()) clear.pieces.push_back(box(point));
        }
    }
    return clear;
}

int CardPlacement::covered(const engine::ScreenRect& box,
                           const std::vector<engine::ScreenRect>& clear) const {
    return static_cast<int>(std::ranges::count_if(
        clear, [&box](const engine::ScreenRect& item) { return overlap(box, item); }));
}

void CardPlacement::place() {
    if (!card) return;
    const glm::vec2 screen = runtime().screenSize();
    // A window without an area offers no spot to compare.
    if (screen.x <= 0.0f || screen.y <= 0.0f) return;
    const float scale = card->canvasScale();
    // Offsets are in reference units; the canvas scale turns them into pixels.
    const glm::vec2 size = (card->offsetMax - card->offsetMin) * scale;
    const float strip = engine::ViewFit::stripPixels(screen, engine::ViewFit::barHeight);
    const float gap = gapReference * scale;
    const float middleX = screen.x * 0.5f;
    const float middleY = screen.y * 0.5f;
    // The order is the preference: on equal scores the earlier spot wins.
    const std::array<std::pair<Spot, engine::ScreenRect>, 4> spots{{
        {Spot::Top,
         {{middleX - size.x * 0.5f, screen.y - strip - gap - size.y},
          {middleX + size.x * 0.5f, screen.y - strip - gap}}},
        {Spot::Bottom,
         {{middleX - size.x * 0.5f, strip + gap}, {middleX + size.x * 0.5f, strip + gap + size.y}}},
        {Spot::Left, {{gap, middleY - size.y * 0.5f}, {gap + size.x, middleY + size.y * 0.5f}}},
        {Spot::Right,
         {{screen.x - gap - size.x, middleY - size.y * 0.5f},
          {screen.x - gap, middleY + size.y * 0.5f}}},
    }};
    // Free space first; over empty cells if need be; over a snake or the
    // exit only where no spot avoids them, then over as few as can be.
    const Clear clear = keepClear();
    Spot best = Spot::Top;
    int fewest = std::numeric_limits<int>::max();
    for (const auto& [spot, box] : spots) {
        // One covered piece outweighs any number of cells below 10000: a spot over 1 piece scores
        // 10000 and loses to one over 12 empty cells, which scores 12.
        const int count = covered(box, clear.pieces) * 10000 + covered(box, clear.cells);
        if (count < fewest) {
            fewest = count;
            best = spot;
        }
    }
    // `placed_` lets the first placement through even when the best spot equals the initial
    // `spot_`.
    if (placed_ && best == spot_ && screen == lastScreen_) return;
    placed_ = true;
    lastScreen_ = screen;
    // Back to reference units: a strip of 120 pixels at scale 2 gives 60 + 16 = 76, the same as
    // the 152 pixels tested above.
    put(best, strip / scale + gapReference);
}

// Anchored to the edge it sits by, `from` reference pixels in from it.
void CardPlacement::put(Spot spot, float from) {
    const glm::vec2 size = card->offsetMax - card->offsetMin;
    // `centre` is the offset of the card's centre from the anchor, so it is negative at the top
    // and right edges, where the card lies back inwards.
    glm::vec2 anchor{0.5f};
    glm::vec2 centre{0.0f};
    switch (spot) {
        case Spot::Top:
            anchor = {0.5f, 1.0f};
            centre = {0.0f, -from - size.y * 0.5f};
            break;
        case Spot::Bottom:
            anchor = {0.5f, 0.0f};
            centre = {0.0f, from + size.y * 0.5f};
            break;
        // The side spots sit at mid-height, away from the strips, and so need only the gap and not
        // `from`.
        case Spot::Left:
            anchor = {0.0f, 0.5f};
            centre = {gapReference + size.x * 0.5f, 0.0f};
            break;
        case Spot::Right:
            anchor = {1.0f, 0.5f};
            centre = {-gapReference - size.x * 0.5f, 0.0f};
            break;
    }
    spot_ = spot;
    card->place(anchor, size, centre);
}
