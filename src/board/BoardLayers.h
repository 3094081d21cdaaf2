// The physics layers of a level's board: the grid cells that the pointer and
// probe rays look for, and the border blocks whose hit shakes a snake.
#pragma once

#include <cstdint>

struct BoardLayers {
    static constexpr int grid = 16;
    static constexpr int border = 17;
    static constexpr std::uint32_t gridMask = 1u << grid;
    static constexpr std::uint32_t borderMask = 1u << border;
};
