#include "play/PlayBar.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/core/BackgroundTask.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "flow/UImanager.h"
#include "levels/Solver.h"
#include "levels/SolverRun.h"
#include "play/HintGiver.h"
#include "play/LevelRecords.h"
#include "play/ParCache.h"
#include "play/PlayHistory.h"

void PlayBar::onDestroy() {
    if (instance == this) instance = nullptr;
}

PlayBar::PlayBar() = default;
PlayBar::~PlayBar() = default;

// A level met before in this run has its par at once. Within the hints' frame
// budget the hardest start of the pack is solved at once; a bigger level of
// someone's own is solved off the frame loop, and leaving the level (a
// restart too) stops that search.
void PlayBar::setUp() {
    contentHash_ = LevelRecords::contentHash(level);
    if (const engine::Scene* scene = runtime().activeScene()) {
        LevelRecords(runtime()).dropIfChanged(scene->buildIndex(), contentHash_);
    }
    if (const levels::SolveResult* known = ParCache::find(level)) {
        par_ = known->solved() ? known->par : 0;
        return;
    }
    const levels::SolveResult result = levels::Solver(HintGiver::frameStateBudget).solve(level);
    if (result.outcome != levels::SolveResult::Outcome::GaveUp) {
        ParCache::keep(level, result);
        par_ = result.solved() ? result.par : 0;
        return;
    }
    // In slices where there are no threads: the search keeps its place
    // between them, as the hint search does.
    auto shared = std::make_shared<levels::SolveResult>();
    parTask_ = std::make_unique<engine::BackgroundTask>(engine::BackgroundTask::Slice(
        [shared, whole = level, run = std::shared_ptr<levels::SolverRun>()](
            engine::StopToken stop, engine::Deadline deadline) mutable {
            if (!run) {
                run = std::make_shared<levels::SolverRun>(whole, levels::Solver::defaultStateLimit,
                                                          1, std::move(stop), nullptr);
            }
            std::optional<levels::SolveResult> result = run->resume(deadline);
            if (!result) return false;
            *shared = std::move(*result);
            run.reset();
            return true;
        }));
    parResult_ = shared;
}

void PlayBar::collectPar() {
    if (!parTask_ || !parTask_->done()) return;
    ParCache::keep(level, *parResult_);
    par_ = parResult_->solved() ? parResult_->par : 0;
    parTask_.reset();
    parResult_.reset();
}

std::string PlayBar::movesText(int moves) {
    return std::to_string(moves) + (moves == 1 ? " move" : " moves");
}

std::string PlayBar::starsText(int stars) {
    std::string text;
    // Always three signs: 2 gives two filled stars and one hollow.
    for (int i = 1; i <= 3; ++i) text += i <= stars ? "★" : "☆";
    return text;
}

void PlayBar::tick() {
    const PlayHistory* history = PlayHistory::instance;
    if (!history) return;
    if (undoButton) undoButton->interactable = history->canUndo();
    if (redoButton) redoButton->interactable = history->canRedo();
    if (hintButton) {
        hintButton->interactable =
            !history->boardLocked() && !(HintGiver::instance && HintGiver::instance->searching());
    }
    if (movesLabel) {
        movesLabel->text = movesText(history->moves());
        if (par_ > 0) movesLabel->text += " · par " + std::to_string(par_);
    }
    // Runs before the win check, so a waiting win is recorded in the same tick its par arrives.
    collectPar();
    // A win waits for a par still being worked out.
    if (history->won() && !recorded_ && !parTask_) recordWin();
}

void PlayBar::recordWin() {
    recorded_ = true;
    const int moves = PlayHistory::instance->moves();
    stars_ = par_ > 0 ? LevelRecords::starsFor(moves, par_) : 0;
    if (scoreLabel) {
        scoreLabel->text = movesText(moves) + " · par " + std::to_string(par_);
    }
    if (starsLabel) starsLabel->text = starsText(stars_);
    const engine::Scene* scene = runtime().activeScene();
    if (!scene || stars_ == 0) return;
    LevelRecords(runtime()).offer(scene->buildIndex(), contentHash_, moves, stars_);
}
