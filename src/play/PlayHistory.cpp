/*
 * Keeps whole-board positions on two stacks around current_: a step pushes the old position and
 * captures the new one, while undo and redo are the same goTo with the stacks swapped. Move counts
 * travel inside the positions, so undoing lowers the count. On destruction the undo stack is
 * handed through a file-level variable to the instance set up next. Steps are recorded only after
 * setUp has built the board.
 */
#include "play/PlayHistory.h"

#include "board/GameManager.h"
#include "board/SnakeClass.h"
#include "board/SnakeSelectionCheck.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "flow/UImanager.h"
#include "play/PlayBoard.h"

namespace {

// What a restart carries into the reloaded level.
struct Carried {
    const engine::Runtime* runtime = nullptr;
    long frame = -1;
    int buildIndex = -1;
    std::vector<BoardPosition> undo;
};
Carried carried;

}  // namespace

PlayHistory::PlayHistory() = default;
PlayHistory::~PlayHistory() = default;

void PlayHistory::onCreate() {
    instance = this;
    SnakeClass::stepObserver = this;
}

void PlayHistory::setUp() {
    engine::Runtime& game = runtime();
    buildIndex_ = game.activeScene() ? game.activeScene()->buildIndex() : -1;
    board_ = std::make_unique<PlayBoard>(game);
    start_ = board_->capture(BoardPosition{});
    current_ = start_;
    adoptCarried();
}

// A restart reloads the level in the frame that unloads it; any other way
// back to the level (through the loading screen) starts a fresh history.
void PlayHistory::adoptCarried() {
    // Emptied before the checks, so a carried history is offered once and a rejected one can't
    // turn up later.
    Carried taken = std::move(carried);
    carried = Carried{};
    if (taken.runtime != &runtime() || taken.frame != runtime().frameCount() ||
        taken.buildIndex != buildIndex_) {
        return;
    }
    undo_ = std::move(taken.undo);
}

void PlayHistory::onDestroy() {
    if (instance == this) instance = nullptr;
    if (SnakeClass::stepObserver == this) SnakeClass::stepObserver = nullptr;
    // A won level hands nothing on, so its replay starts without undo.
    if (!board_ || wonSeen_ || won()) return;
    carried = Carried{&runtime(), runtime().frameCount(), buildIndex_, std::move(undo_)};
    // Makes the position before the restart the first one Undo returns to; an untouched board adds
    // no entry. Redo positions are not carried.
    if (!current_.sameBoard(start_)) carried.undo.push_back(current_);
}

void PlayHistory::tick() {
    if (won()) wonSeen_ = true;
}

bool PlayHistory::won() const {
    const GameManager* counter = GameManager::instance;
    // Without the check for a positive target, 0 of 0 points would count as a win.
    return counter && counter->pointsToWin > 0 && counter->currentPoints >= counter->pointsToWin;
}

bool PlayHistory::boardLocked() const {
    return (UImanager::instance && UImanager::instance->isPaused) || won();
}

void PlayHistory::beforeStep(SnakeClass&) {
    if (!board_) return;
    undo_.push_back(current_);
    redo_.clear();
}

bool PlayHistory::changedThisFrame() const {
    return changedFrame_ == runtime().frameCount();
}

void PlayHistory::afterStep(SnakeClass&) {
    changedFrame_ = runtime().frameCount();
    if (!board_) return;
    current_ = board_->capture(current_);
    // capture copies the move count of the position it is given, so a step from 4 moves ends at 5.
    current_.moves += 1;
}

bool PlayHistory::canUndo() const {
    return board_ && !undo_.empty() && !boardLocked();
}

bool PlayHistory::canRedo() const {
    return board_ && !redo_.empty() && !boardLocked();
}

void PlayHistory::undo() {
    if (canUndo()) goTo(undo_, redo_, "undo");
}

void PlayHistory::redo() {
    if (canRedo()) goTo(redo_, undo_, "redo");
}

void PlayHistory::goTo(std::vector<BoardPosition>& from, std::vector<BoardPosition>& to,
                       const char* trace) {
    BoardPosition target = std::move(from.back());
    from.pop_back();
    // Captured afresh because a snake may have finished since the last step, and restore needs the
    // board as it stands. After 5 steps from a fresh start, undo makes the 4-move position current
    // and puts the 5-move one on redo_.
    const BoardPosition now = board_->capture(current_);
    board_->restore(now, target);
    to.push_back(now);
    current_ = std::move(target);
    changedFrame_ = runtime().frameCount();
    // With a variant still selected, its snake would follow a resting pointer
    // straight back into the cell it was just taken out of.
    SnakeSelectionCheck::select(0);
    runtime().log().trace(trace);
}
