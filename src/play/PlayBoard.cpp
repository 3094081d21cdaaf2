/*
 * Scans the scene once, in the constructor, for snakes, cells and exit positions, then translates
 * between those live objects and BoardPosition values. Slot i of a position belongs to snakes_[i],
 * so capture and restore both depend on the list order staying as it was built. The stored
 * pointers are raw, so the scene's objects must outlive their use here.
 */
#include "play/PlayBoard.h"

#include <cmath>
#include <set>
#include <utility>

#include "board/CanMove.h"
#include "board/GameManager.h"
#include "board/SnakeClass.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace {

// Rounds x and y to the nearest whole number and ignores z, so (2.96, -1.04) and (3, -1) are the
// same cell.
std::pair<int, int> cellOf(glm::vec3 position) {
    return {static_cast<int>(std::lround(position.x)), static_cast<int>(std::lround(position.y))};
}

// The snake component in a snake's object tree, depth first.
SnakeClass* snakeIn(engine::SceneObject& object) {
    if (auto* snake = object.getComponent<SnakeClass>()) return snake;
    for (engine::SceneObject* child : object.children()) {
        if (SnakeClass* snake = snakeIn(*child)) return snake;
    }
    return nullptr;
}

}  // namespace

PlayBoard::PlayBoard(engine::Runtime& runtime) : runtime_(runtime) {
    if (engine::SceneObject* all = runtime.findWithTag("AllSnakes")) {
        for (engine::SceneObject* root : all->children()) {
            // A child without a snake is skipped, so an index counts snakes, not children.
            if (SnakeClass* snake = snakeIn(*root)) snakes_.push_back(snake);
        }
    }
    if (engine::SceneObject* grids = runtime.findWithTag("AllGrids")) {
        for (engine::SceneObject* cell : grids->children()) {
            if (auto* state = cell->getComponent<CanMove>()) cells_.push_back(state);
        }
    }
    for (engine::SceneObject* object : runtime.allObjects()) {
        if (object->compareTag("Mover") || object->compareTag("MoverL")) {
            exits_.push_back(object->position());
        }
    }
}

int PlayBoard::indexOf(const SnakeClass& snake) const {
    for (std::size_t i = 0; i < snakes_.size(); ++i) {
        if (snakes_[i] == &snake) return static_cast<int>(i);
    }
    return -1;
}

bool PlayBoard::onExit(glm::vec3 position) const {
    for (const glm::vec3 exit : exits_) {
        if (cellOf(exit) == cellOf(position)) return true;
    }
    return false;
}

engine::SceneObject* PlayBoard::cellAt(glm::vec3 position) const {
    for (CanMove* cell : cells_) {
        if (cellOf(cell->object().position()) == cellOf(position)) return &cell->object();
    }
    return nullptr;
}

bool PlayBoard::escaped(const SnakeClass& snake) const {
    return snake.finished() || onExit(snake.object().position());
}

BoardPosition PlayBoard::capture(const BoardPosition& previous) const {
    BoardPosition position;
    position.moves = previous.moves;
    for (std::size_t i = 0; i < snakes_.size(); ++i) {
        const SnakeClass& snake = *snakes_[i];
        // A snake whose head is on an exit is already recorded as escaped before it is finished,
        // so its trail is read while the markers still stand on the board; later captures then
        // carry that trail on.
        SnakePlacement placement{escaped(snake), snake.trailPositions()};
        // The exit run moves the markers off the board: keep the trail the
        // snake left the board with.
        if (snake.finished() && i < previous.snakes.size() && previous.snakes[i].escaped) {
            placement.trail = previous.snakes[i].trail;
        }
        position.snakes.push_back(std::move(placement));
    }
    return position;
}

void PlayBoard::restore(const BoardPosition& current, const BoardPosition& position) {
    int uncounted = 0;
    for (std::size_t i = 0; i < snakes_.size() && i < position.snakes.size(); ++i) {
        SnakeClass& snake = *snakes_[i];
        const SnakePlacement& wanted = position.snakes[i];
        const bool isOut = snake.finished();
        // Out in both positions: the snake stays away and its point stays counted.
        if (wanted.escaped && isOut) continue;
        // From here a finished snake is one that must return, so its point is taken back: with 3
        // points and two such snakes, the counter ends at 1.
        if (isOut) ++uncounted;
        // Snakes already in place are left untouched; one that is out never takes this shortcut,
        // since its point has just been taken off.
        if (i < current.snakes.size() && current.snakes[i] == wanted && !isOut) continue;
        snake.placeOnBoard(wanted.trail);
    }
    if (GameManager* counter = GameManager::instance) counter->currentPoints -= uncounted;
    markOccupancy();
}

// The physics settles occupancy on its next step; setting it now lets a step
// in the same frame see the restored board.
void PlayBoard::markOccupancy() const {
    std::set<std::pair<int, int>> taken;
    for (const SnakeClass* snake : snakes_) {
        // Finished snakes hold no cells, except those that escaped on the spot, whose markers
        // still count.
        if (snake->finished() && !snake->escapedOnTheSpot()) continue;
        for (const glm::vec3 marker : snake->trailPositions()) taken.insert(cellOf(marker));
    }
    for (CanMove* cell : cells_) {
        // Written for free cells too, so marks from the position being left don't linger.
        cell->isOccupied = taken.count(cellOf(cell->object().position())) != 0;
    }
}
