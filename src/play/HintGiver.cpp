/*
 * Finds the next step of a solution from the current position and shows it as an arrow, or shows a
 * message when there is none. showHint() turns the history's position into a level of its own and
 * tries three sources in turn: steps remembered from earlier solutions, a small search on the
 * spot, and a larger one in `task_`. Solutions found go through remember(), so following a hint
 * makes the next one immediate. `shownFor_` ties what is shown to its position; tick() hides it
 * once the board differs or is won.
 */
#include "play/HintGiver.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/BackgroundTask.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "levels/HintSearch.h"
#include "levels/HintSolver.h"
#include "levels/SearchSpace.h"
#include "levels/Side.h"
#include "look/Look.h"
#include "play/ParCache.h"
#include "play/PlayHistory.h"

namespace {

// Rounds to the nearest cell, so a marker at 2.999 still reads as 3.
levels::Cell cellOf(glm::vec3 position) {
    return {static_cast<int>(std::lround(position.x)), static_cast<int>(std::lround(position.y))};
}

bool adjacent(levels::Cell a, levels::Cell b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1;
}

// Meant for neighbouring cells: x is compared first, and equal cells would come out as Down.
levels::Side sideBetween(levels::Cell from, levels::Cell to) {
    if (to.x < from.x) return levels::Side::Left;
    if (to.x > from.x) return levels::Side::Right;
    return to.y > from.y ? levels::Side::Up : levels::Side::Down;
}

constexpr const char* lostText = "No way out from here: undo a step";

// What tells two positions of one level apart: the snakes on the board and the
// holes (those left by parked snakes among them).
std::string positionKey(const levels::Level& level) {
    // Sorted so that the order in which snakes were parked does not make two keys of one position.
    std::vector<std::pair<int, int>> holes;
    for (const levels::Cell hole : level.holes) holes.emplace_back(hole.x, hole.y);
    std::sort(holes.begin(), holes.end());
    std::string key;
    // The comma keeps 1 and 12 apart from 11 and 2; the semicolon below ends each snake.
    const auto add = [&key](int value) { key += std::to_string(value) + ','; };
    for (const levels::LevelSnake& snake : level.snakes) {
        add(snake.variant);
        for (const levels::Cell cell : snake.cells) {
            add(cell.x);
            add(cell.y);
        }
        key += ';';
    }
    for (const auto& [x, y] : holes) {
        add(x);
        add(y);
    }
    return key;
}

// The position after `step` in `space`, or nothing when it is not a step.
std::optional<levels::State> after(const levels::SearchSpace& space, const levels::State& state,
                                   const levels::SolveStep& step) {
    // Goes through the moves allowed from `state` and takes the one where the same snake's head
    // enters the step's cell.
    std::optional<levels::State> next;
    space.forEachMove(state, [&](const levels::State& candidate, int snake, levels::Side side) {
        if (snake == step.snake && neighbour(space.headOf(state, snake), side) == step.cell) {
            next = candidate;
        }
    });
    return next;
}

}  // namespace

HintGiver::HintGiver() = default;
HintGiver::~HintGiver() = default;

void HintGiver::onDestroy() {
    // Another giver may have taken over `instance` already; it must not be cleared then.
    if (instance == this) instance = nullptr;
}

void HintGiver::setUp() {
    hide();
}

// A hint stands until the position it was found for changes.
void HintGiver::tick() {
    const PlayHistory* history = PlayHistory::instance;
    // `shownFor_` is empty while nothing is shown, so an idle tick ends here.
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
    // The absolute sine makes three swells over the pulse: a sixth of the way in, the wave is 1
    // and the scale 1.2.
    const float wave = std::abs(std::sin(3.14159265f * beats * pulseAge_ / pulseSeconds));
    arrow->setLocalScale(glm::vec3(pulseAge_ < pulseSeconds ? 1.0f + 0.2f * wave : 1.0f));
}

// Clears only what is shown; a search still running goes on.
void HintGiver::hide() {
    shownFor_.reset();
    lost_ = false;
    if (arrow) arrow->setActive(false);
    if (messagePanel) messagePanel->setActive(false);
}

// Builds a level holding only the snakes still on the board. Leaving some out shifts the indices,
// so `snakeOf` maps each new index to the old one: if snake 1 of three has escaped, it is {0, 2}.
// Returns nothing when a trail is empty or its cells do not connect.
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
            // Other escaped snakes leave their cells free and are simply dropped.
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
    // Asked again at each request until the cache has the level's solution, which is then stored
    // once.
    if (!startKnown_) {
        if (const levels::SolveResult* start = ParCache::find(level)) {
            remember(level, *start);
            startKnown_ = true;
        }
    }
    std::vector<int> snakeOf;
    const std::optional<levels::Level> now = levelAt(level, history->current(), snakeOf);
    if (!now) {
        runtime().log().warning("hint: the snakes' cells cannot be read as a position");
        return;
    }
    if (std::optional<levels::SolveResult> step = known(*now)) {
        show(*step, snakeOf);
        return;
    }
    levels::SolveResult result = levels::HintSolver(stateBudget).solve(*now);
    // Only a search that ran out of its budget goes on to the larger one; a proven dead end is an
    // answer and is shown at once.
    if (result.outcome != levels::SolveResult::Outcome::GaveUp) {
        remember(*now, result);
        show(result, snakeOf);
        return;
    }
    // Off the frame loop, in slices where there are no threads: the search
    // keeps its place between them and is dropped once it has its result.
    auto shared = std::make_shared<levels::SolveResult>();
    // The slice and the routine share the result, so it outlives the task, which awaitSearch()
    // drops before reading it. The position is copied because the slice runs after showHint() has
    // returned.
    task_ = std::make_unique<engine::BackgroundTask>(engine::BackgroundTask::Slice(
        [shared, position = *now, search = std::shared_ptr<levels::HintSearch>()](
            engine::StopToken stop, engine::Deadline deadline) mutable {
            // Created in the first slice, the first point where the stop token is at hand.
            if (!search) {
                search = std::make_shared<levels::HintSearch>(
                    levels::HintSolver(searchStateLimit, levels::HintSolver::OutOfRoom::FindAnyWin,
                                       levels::HintSolver::Estimate::Pairs),
                    position, std::move(stop));
            }
            std::optional<levels::SolveResult> result = search->resume(deadline);
            // No result yet: returning false asks for another slice.
            if (!result) return false;
            *shared = std::move(*result);
            search.reset();
            return true;
        }));
    // While `task_` is set, showHint() returns early, so one search runs at a time.
    startRoutine(awaitSearch(shared, std::move(snakeOf), *now));
}

// A position on a solution found before (the par's from the start among them)
// has its next step at once: the rest of a shortest solution is shortest too
// (and the rest of a win found past the search's room is still a win).
std::optional<levels::SolveResult> HintGiver::known(const levels::Level& now) const {
    const auto found = knownSteps_.find(positionKey(now));
    if (found == knownSteps_.end()) return std::nullopt;
    // Steps are stored by variant, not by index, because indices shift as snakes leave; here the
    // variant is turned back into this position's index.
    for (std::size_t snake = 0; snake < now.snakes.size(); ++snake) {
        if (now.snakes[snake].variant != found->second.variant) continue;
        levels::SolveResult result;
        result.outcome = levels::SolveResult::Outcome::Solved;
        result.steps.push_back(
            {static_cast<int>(snake), found->second.variant, found->second.cell});
        // Counts just this one step, not the moves left to win.
        result.par = 1;
        return result;
    }
    return std::nullopt;
}

void HintGiver::remember(const levels::Level& now, const levels::SolveResult& result) {
    if (!result.solved()) return;
    // Emptied as a whole when too full. The check comes before adding, so one solution may still
    // take it past the limit.
    if (knownSteps_.size() > maxKnownSteps) knownSteps_.clear();
    const levels::SearchSpace space(now);
    levels::State state = space.start();
    // Replays the solution and files each step under the position before it: a solution of 5 steps
    // gives 5 entries. If a step cannot be replayed, the entries made so far stay.
    for (const levels::SolveStep& step : result.steps) {
        knownSteps_[positionKey(space.levelAt(now, state))] = {step.variant, step.cell};
        const std::optional<levels::State> next = after(space, state, step);
        if (!next) return;
        state = *next;
    }
}

// The parameters are taken by value because the routine outlives the call that started it.
engine::Routine HintGiver::awaitSearch(std::shared_ptr<levels::SolveResult> result,
                                       std::vector<int> snakeOf, levels::Level now) {
    const BoardPosition askedFor = PlayHistory::instance->current();
    co_await engine::waitUntil([this] { return task_->done(); });
    task_.reset();
    // Stored even when the player has moved on, so coming back to that position gives its hint at
    // once.
    remember(now, *result);
    // The player may have moved on while the search ran.
    const PlayHistory* history = PlayHistory::instance;
    if (history && history->current().sameBoard(askedFor)) show(*result, snakeOf);
}

void HintGiver::show(const levels::SolveResult& result, const std::vector<int>& snakeOf) {
    // Must come before `shownFor_` is set, since it resets it; it also keeps an old arrow from
    // staying beside a new message.
    hide();
    const PlayHistory* history = PlayHistory::instance;
    shownFor_ = history->current();
    if (!result.solved() || result.steps.empty()) {
        // Only a proven loss offers undo; a search that gave up says nothing about whether the
        // position can be won.
        lost_ = result.outcome == levels::SolveResult::Outcome::Unsolvable;
        if (message) message->text = lost_ ? lostText : "No hint found for this position";
        if (undoOffer) undoOffer->setActive(lost_);
        if (messagePanel) messagePanel->setActive(true);
        runtime().log().info(lost_ ? "no hint: this position cannot be won"
                                   : "no hint: the search gave up");
        return;
    }
    const levels::SolveStep& next = result.steps.front();
    // The step counts snakes in the reduced level, while the history counts all of them: with
    // `snakeOf` {0, 2}, the step's snake 1 is snake 2 there.
    const int snake = snakeOf[static_cast<std::size_t>(next.snake)];
    const glm::vec3 head = history->current().snakes[static_cast<std::size_t>(snake)].trail.front();
    const levels::Side side = sideBetween(cellOf(head), next.cell);
    if (arrow) {
        arrow->setPosition(head - glm::vec3(0.0f, 0.0f, 0.6f));
        // The arrow's variant carries the side's number.
        if (auto* look = arrow->getComponent<engine::Look>())
            look->variant = static_cast<int>(side);
        arrow->setActive(true);
        arrow->setLocalScale(glm::vec3(1.0f));
        // Restarts the pulse, also when the same hint is asked for again.
        pulseAge_ = 0.0f;
    }
    runtime().log().trace("hint " + std::to_string(next.variant) + " " +
                          std::string(levels::sideName(side)));
}
