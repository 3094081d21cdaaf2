// The level's snakes and cells as undo, redo and hints use them: reads the
// current position and puts a position back on the board at once.
#pragma once

#include <vector>

#include "play/BoardPosition.h"

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

class CanMove;
class SnakeClass;

class PlayBoard {
public:
    // Finds the snakes under the object tagged "AllSnakes" (in child order)
    // and the cells under the one tagged "AllGrids".
    explicit PlayBoard(engine::Runtime& runtime);

    const std::vector<SnakeClass*>& snakes() const { return snakes_; }
    int indexOf(const SnakeClass& snake) const;
    // A snake that has escaped, or whose head stands on an exit volume that
    // the next physics step will count.
    bool escaped(const SnakeClass& snake) const;
    // The current position; escaped snakes keep the trail of `previous`.
    BoardPosition capture(const BoardPosition& previous) const;
    // Puts `position` on the board: snakes back from an escape are uncounted,
    // snakes that escaped in it are put on their exit cell for the physics to
    // count again; occupancy is set at once.
    void restore(const BoardPosition& current, const BoardPosition& position);
    // The exit cells (exit and escape-on-the-spot cells) as world positions.
    bool onExit(glm::vec3 position) const;
    // The grid cell at a world position, or null off the board.
    engine::SceneObject* cellAt(glm::vec3 position) const;

private:
    void markOccupancy() const;

    engine::Runtime& runtime_;
    std::vector<SnakeClass*> snakes_;
    std::vector<CanMove*> cells_;
    std::vector<glm::vec3> exits_;
};
