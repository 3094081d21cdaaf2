#include "play/PlayBar.h"

#include <string>

#include "engine/Button.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/TextLabel.h"
#include "flow/UImanager.h"
#include "levels/Solver.h"
#include "play/HintGiver.h"
#include "play/LevelRecords.h"
#include "play/PlayHistory.h"

void PlayBar::onDestroy() {
    if (instance == this) instance = nullptr;
}

// The slowest level of the pack solves in a few milliseconds.
void PlayBar::setUp() {
    const levels::SolveResult result = levels::Solver().solve(level);
    par_ = result.solved() ? result.par : 0;
}

std::string PlayBar::movesText(int moves) {
    return std::to_string(moves) + (moves == 1 ? " move" : " moves");
}

std::string PlayBar::starsText(int stars) {
    std::string text;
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
    if (history->won() && !recorded_) recordWin();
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
    LevelRecords(runtime()).offer(scene->buildIndex(), moves, stars_);
}
