#include "play/HintGiver.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/BackgroundTask.h"
#include "engine/Look.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/TextLabel.h"
#include "levels/Side.h"
#include "levels/Solver.h"
#include "play/PlayHistory.h"

namespace {

levels::Cell cellOf(glm::vec3 position) {
    return {static_cast<int>(std::lround(position.x)), static_cast<int>(std::lround(position.y))};
}

bool adjacent(levels::Cell a, levels::Cell b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1;
}

levels::Side sideBetween(levels::Cell from, levels::Cell to) {
    if (to.x < from.x) return levels::Side::Left;
    if (to.x > from.x) return levels::Side::Right;
    return to.y > from.y ? levels::Side::Up : levels::Side::Down;
}

constexpr const char* lostText = "No way out from here: undo a step";

}  // namespace

HintGiver::HintGiver() = default;
HintGiver::~HintGiver() = default;

void HintGiver::onDestroy() {
    if (instance == this) instance = nullptr;
}

void HintGiver::setUp() {
    hide();
}

// A hint stands until the position it was found for changes.
void HintGiver::tick() {
    const PlayHistory* history = PlayHistory::instance;
    if (!shownFor_ || !history) return;
    if (!history->current().sameBoard(*shownFor_) || history->won()) {
        hide();
        return;
    }
    pulse();
}

// The window draws the ring and the arrow larger with the arrow's scale.
void HintGiver::pulse() {
    if (!arrow || !arrow->activeSelf() || pulseAge_ >= pulseSeconds) return;
    pulseAge_ = std::min(pulseAge_ + frameTime(), pulseSeconds);
    constexpr float beats = 3.0f;
    const float wave = std::abs(std::sin(3.14159265f * beats * pulseAge_ / pulseSeconds));
    arrow->setLocalScale(glm::vec3(pulseAge_ < pulseSeconds ? 1.0f + 0.2f * wave : 1.0f));
}

void HintGiver::hide() {
    shownFor_.reset();
    lost_ = false;
    if (arrow) arrow->setActive(false);
    if (messagePanel) messagePanel->setActive(false);
}

std::optional<levels::Level> HintGiver::levelAt(const levels::Level& level,
                                                const BoardPosition& position,
                                                std::vector<int>& snakeOf) {
    levels::Level now = level;
    now.snakes.clear();
    snakeOf.clear();
    for (std::size_t i = 0; i < position.snakes.size() && i < level.snakes.size(); ++i) {
        const SnakePlacement& placement = position.snakes[i];
        std::vector<levels::Cell> cells;
        for (const glm::vec3 marker : placement.trail) cells.push_back(cellOf(marker));
        if (cells.empty()) return std::nullopt;
        if (placement.escaped) {
            // A snake that left on the spot stays where it stands, for good.
            if (level.isExitLeft(cells.front())) {
                now.holes.insert(now.holes.end(), cells.begin(), cells.end());
            }
            continue;
        }
        for (std::size_t k = 1; k < cells.size(); ++k) {
            if (!adjacent(cells[k - 1], cells[k])) return std::nullopt;
        }
        now.snakes.push_back({level.snakes[i].variant, std::move(cells), 0});
        snakeOf.push_back(static_cast<int>(i));
    }
    return now;
}

void HintGiver::showHint() {
    const PlayHistory* history = PlayHistory::instance;
    // A board of pieces alone has no snake step to hint.
    if (!history || history->boardLocked() || task_ || level.snakes.empty()) return;
    std::vector<int> snakeOf;
    const std::optional<levels::Level> now = levelAt(level, history->current(), snakeOf);
    if (!now) {
        runtime().log().warning("hint: the snakes' cells cannot be read as a position");
        return;
    }
    levels::SolveResult result = levels::Solver(stateBudget).solve(*now);
    if (result.outcome != levels::SolveResult::Outcome::GaveUp) {
        show(result, snakeOf);
        return;
    }
    auto shared = std::make_shared<levels::SolveResult>();
    task_ = std::make_unique<engine::BackgroundTask>(
        [shared, position = *now] { *shared = levels::Solver().solve(position); });
    startRoutine(awaitSearch(shared, std::move(snakeOf)));
}

engine::Routine HintGiver::awaitSearch(std::shared_ptr<levels::SolveResult> result,
                                       std::vector<int> snakeOf) {
    const BoardPosition askedFor = PlayHistory::instance->current();
    co_await engine::waitUntil([this] { return task_->done(); });
    task_.reset();
    // The player may have moved on while the search ran.
    const PlayHistory* history = PlayHistory::instance;
    if (history && history->current().sameBoard(askedFor)) show(*result, snakeOf);
}

void HintGiver::show(const levels::SolveResult& result, const std::vector<int>& snakeOf) {
    hide();
    const PlayHistory* history = PlayHistory::instance;
    shownFor_ = history->current();
    if (!result.solved() || result.steps.empty()) {
        lost_ = result.outcome == levels::SolveResult::Outcome::Unsolvable;
        if (message) message->text = lost_ ? lostText : "No hint found for this position";
        if (undoOffer) undoOffer->setActive(lost_);
        if (messagePanel) messagePanel->setActive(true);
        runtime().log().info(lost_ ? "no hint: this position cannot be won"
                                   : "no hint: the search gave up");
        return;
    }
    const levels::SolveStep& next = result.steps.front();
    const int snake = snakeOf[static_cast<std::size_t>(next.snake)];
    const glm::vec3 head = history->current().snakes[static_cast<std::size_t>(snake)].trail.front();
    const levels::Side side = sideBetween(cellOf(head), next.cell);
    if (arrow) {
        arrow->setPosition(head - glm::vec3(0.0f, 0.0f, 0.6f));
        if (auto* look = arrow->getComponent<engine::Look>())
            look->variant = static_cast<int>(side);
        arrow->setActive(true);
        arrow->setLocalScale(glm::vec3(1.0f));
        pulseAge_ = 0.0f;
    }
    runtime().log().trace("hint " + std::to_string(next.variant) + " " +
                          std::string(levels::sideName(side)));
}
