/*
 * Turns the frame's key presses into play commands and keeps a ring on the picked snake. tick()
 * runs at most one command through anyCommand(), which tries restart, redo, undo, hint, picking
 * and stepping in that order and stops at the first match. The pick is stored as an index into the
 * board's snake list; picked() checks it against the current list, and both stepping and the ring
 * go through that check. The history, window controller and hints are reached through static
 * instances that may be null.
 */
#include "play/KeyboardPlay.h"

#include <cmath>

#include "board/SnakeClass.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "flow/UImanager.h"
#include "play/HintGiver.h"
#include "play/PlayBoard.h"
#include "play/PlayHistory.h"

using engine::Key;

namespace {

// The variant is the last character of the type name read as a digit, so a name ending in 3 gives
// 3. An ending other than 1 to 5 gives a number that pickVariant() is not asked for.
int variantOf(const SnakeClass& snake) {
    const std::string_view name = snake.typeName();
    return name.empty() ? 0 : name.back() - '0';
}

}  // namespace

bool KeyboardPlay::pressed(Key key) const {
    return runtime().input().keyPressedThisFrame(key);
}

// One command per frame: the cells' passability is worked out once a frame.
void KeyboardPlay::tick() {
    anyCommand();
    placeRing();
}

void KeyboardPlay::lateTick() {
    // Placed again so that the ring follows a snake moved, or an escape made, since tick().
    placeRing();
}

bool KeyboardPlay::anyCommand() {
    const engine::Input& input = runtime().input();
    const bool shift = input.keyHeld(Key::Shift);
    const bool ctrl = input.keyHeld(Key::Ctrl);
    PlayHistory* history = PlayHistory::instance;
    UImanager* controller = UImanager::instance;
    const bool victoryShown = controller && controller->LevelVictoryWindow &&
                              controller->LevelVictoryWindow->activeInHierarchy();
    // Tested before the victory and pause check below, because R also has to work on the victory
    // card.
    if (pressed(Key::R) && !ctrl) {
        restart(victoryShown);
        return true;
    }
    // The pause overlay and the victory window take the keys for their buttons.
    if (victoryShown || (controller && controller->isPaused)) return false;
    // Redo has to come before undo: Shift+U also counts as a press of U and would otherwise undo.
    if (history && ((pressed(Key::U) && shift) || (pressed(Key::Y) && ctrl))) {
        history->redo();
        return true;
    }
    if (history && (pressed(Key::U) || pressed(Key::Backspace) || (pressed(Key::Z) && ctrl))) {
        history->undo();
        return true;
    }
    if (pressed(Key::H)) {
        if (HintGiver::instance) HintGiver::instance->showHint();
        return true;
    }
    return pickCommand() || stepCommand();
}

// R restarts as the Restart button does (a paused restart only tells the
// host), and on the victory card replays the level as its Retry does; a won
// level waiting for its card takes none.
void KeyboardPlay::restart(bool victoryShown) {
    UImanager* controller = UImanager::instance;
    const PlayHistory* history = PlayHistory::instance;
    if (!controller || controller->isLeaving()) return;
    // Without a history there is no win to wait for, so the restart goes through.
    if (victoryShown || !(history && history->won())) controller->OnRestart();
}

bool KeyboardPlay::pickCommand() {
    if (pressed(Key::Tab)) {
        pickNext(runtime().input().keyHeld(Key::Shift) ? -1 : 1);
        return true;
    }
    for (int variant = 1; variant <= 5; ++variant) {
        // Relies on the digit keys following Digit0 in order in the Key enum.
        if (pressed(static_cast<Key>(static_cast<int>(Key::Digit0) + variant))) {
            pickVariant(variant);
            return true;
        }
    }
    return false;
}

bool KeyboardPlay::stepCommand() {
    struct Direction {
        Key arrow;
        Key letter;
        int dx;
        int dy;
    };
    // Up is +y. When two directions are pressed in the same frame the earlier entry wins, so Left
    // with Up steps left and never diagonally.
    static constexpr Direction directions[] = {{Key::Left, Key::A, -1, 0},
                                               {Key::Right, Key::D, 1, 0},
                                               {Key::Up, Key::W, 0, 1},
                                               {Key::Down, Key::S, 0, -1}};
    // Keeps Ctrl+A, Ctrl+S and the like from stepping a snake.
    if (runtime().input().keyHeld(Key::Ctrl)) return false;
    for (const Direction& direction : directions) {
        if (pressed(direction.arrow) || pressed(direction.letter)) {
            step(direction.dx, direction.dy);
            return true;
        }
    }
    return false;
}

// Null when nothing is picked, when there is no board or when the index is past the end of the
// list. A non-null result therefore also proves that the history and its board exist, which step()
// and placeRing() rely on.
SnakeClass* KeyboardPlay::picked() const {
    const PlayHistory* history = PlayHistory::instance;
    if (!history || !history->board() || picked_ < 0) return nullptr;
    const auto& snakes = history->board()->snakes();
    return picked_ < static_cast<int>(snakes.size()) ? snakes[static_cast<std::size_t>(picked_)]
                                                     : nullptr;
}

// Cycles through the snakes still on the board.
void KeyboardPlay::pickNext(int direction) {
    const PlayHistory* history = PlayHistory::instance;
    if (!history || !history->board()) return;
    const PlayBoard& board = *history->board();
    const int count = static_cast<int>(board.snakes().size());
    for (int tried = 1; tried <= count; ++tried) {
        // Adding twice the count keeps the sum positive before the remainder. With 5 snakes and
        // none picked, forward starts at (-1 + 1 + 10) % 5 = 0 and backward at (0 - 1 + 10) % 5 =
        // 4. The last try comes back to the current snake, so a lone one stays picked; if none
        // qualifies, the pick is unchanged.
        const int index =
            ((picked_ < 0 ? (direction > 0 ? -1 : 0) : picked_) + direction * tried + count * 2) %
            count;
        const SnakeClass& snake = *board.snakes()[static_cast<std::size_t>(index)];
        if (!board.escaped(snake) && snake.object().activeInHierarchy()) {
            picked_ = index;
            return;
        }
    }
}

void KeyboardPlay::pickVariant(int variant) {
    const PlayHistory* history = PlayHistory::instance;
    if (!history || !history->board()) return;
    const auto& snakes = history->board()->snakes();
    for (std::size_t i = 0; i < snakes.size(); ++i) {
        // The loop runs on after a match, so the last snake of that variant still on the board is
        // picked; with no match the old pick stays.
        if (variantOf(*snakes[i]) == variant && !history->board()->escaped(*snakes[i])) {
            picked_ = static_cast<int>(i);
        }
    }
}

// The drag step's own rules: a free, passable neighbour is entered; a
// passable one that is taken, the border or a hole shows the hit feedback.
void KeyboardPlay::step(int dx, int dy) {
    PlayHistory* history = PlayHistory::instance;
    if (!history || history->boardLocked() || history->changedThisFrame()) return;
    if (!picked() && stepUnpicked) pickNext(1);
    SnakeClass* snake = picked();
    if (!snake || history->board()->escaped(*snake) || !snake->isActiveAndEnabled()) return;
    const glm::vec3 head = snake->object().position();
    const glm::vec3 target = head + glm::vec3(static_cast<float>(dx), static_cast<float>(dy), 0.0f);
    engine::SceneObject* cell = history->board()->cellAt(target);
    engine::Collider* collider = cell ? cell->getComponent<engine::Collider>() : nullptr;
    // No cell, or one without a collider, cannot be entered, so the snake only plays its feedback.
    if (!collider) {
        snake->AnimationOn();
        return;
    }
    // The target cell is handed over as a hit record, as if a ray had struck it, and HandHelper()
    // then acts on it.
    snake->GettingGridProperties(engine::HitRecord{collider, cell, target, 0.0f});
    snake->HandHelper();
}

void KeyboardPlay::placeRing() {
    if (!ring) return;
    SnakeClass* snake = picked();
    const bool show = snake && PlayHistory::instance &&
                      !PlayHistory::instance->board()->escaped(*snake) &&
                      snake->object().activeInHierarchy();
    // A picked snake that has escaped or gone inactive passes the pick to the next one. If none is
    // left the index stays on the escaped snake, which is why visibility is worked out afresh
    // below.
    if (!show && PlayHistory::instance && PlayHistory::instance->board() && picked_ >= 0) {
        pickNext(1);
        snake = picked();
    }
    const bool visible = snake && !PlayHistory::instance->board()->escaped(*snake);
    ring->setActive(visible);
    if (visible) ring->setPosition(snake->object().position() - glm::vec3(0.0f, 0.0f, 0.45f));
}
