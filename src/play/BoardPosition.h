// A position of a level's snakes, as undo, redo and hints see it: each
// snake's trail (front to back) or, once it has escaped, the trail it left
// the board with; and the moves taken to reach the position.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

struct SnakePlacement {
    bool escaped = false;
    std::vector<glm::vec3> trail;

    friend bool operator==(const SnakePlacement&, const SnakePlacement&) = default;
};

struct BoardPosition {
    std::vector<SnakePlacement> snakes;
    int moves = 0;

    // The same snakes in the same cells, whatever the moves.
    bool sameBoard(const BoardPosition& other) const { return snakes == other.snakes; }
};
