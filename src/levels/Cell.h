// A board cell by column (x, from the left) and row (y, from the bottom).
// Plain value type shared by the level data, the solver and the generator.
#pragma once

namespace levels {

struct Cell {
    int x = 0;
    int y = 0;

    friend bool operator==(const Cell&, const Cell&) = default;
};

}  // namespace levels
