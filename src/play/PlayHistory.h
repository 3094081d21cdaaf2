// The level's step history: every step the player takes can be undone and
// redone at once, escapes included, and a restart keeps the history so that
// Undo right after it brings back the position before. Also counts the moves.
#pragma once

#include <memory>
#include <vector>

#include "board/StepObserver.h"
#include "engine/core/Component.h"
#include "play/BoardPosition.h"

class PlayBoard;

class PlayHistory : public engine::Component, public StepObserver {
public:
    static inline PlayHistory* instance = nullptr;

    PlayHistory();
    ~PlayHistory() override;

    std::string_view typeName() const override { return "PlayHistory"; }
    void onCreate() override;
    void setUp() override;
    void onDestroy() override;
    void tick() override;

    void beforeStep(SnakeClass& snake) override;
    void afterStep(SnakeClass& snake) override;

    // Off while paused, once the level is won, and with nothing to go back to.
    bool canUndo() const;
    bool canRedo() const;
    void undo();
    void redo();

    int moves() const { return current_.moves; }
    const BoardPosition& current() const { return current_; }
    PlayBoard* board() const { return board_.get(); }
    // Paused or won: the board takes no undo, redo or keyboard step.
    bool boardLocked() const;
    bool won() const;
    // The board changed in this frame (a step, an undo or a redo): the cells'
    // passability is that of the position before until the next late tick.
    bool changedThisFrame() const;

private:
    void adoptCarried();
    void goTo(std::vector<BoardPosition>& from, std::vector<BoardPosition>& to, const char* trace);

    std::unique_ptr<PlayBoard> board_;
    BoardPosition start_;
    BoardPosition current_;
    std::vector<BoardPosition> undo_;
    std::vector<BoardPosition> redo_;
    int buildIndex_ = -1;
    long changedFrame_ = -1;
    // Seen while the level runs: when the scene ends, the escape counter may
    // already be gone.
    bool wonSeen_ = false;
};
