// The four directions a snake can step in, and the side an exit leaves by.
// Also the helpers that turn a side into a cell offset and back into a word.
#pragma once

#include <optional>
#include <string_view>

#include "levels/Cell.h"

namespace levels {

// The order matches the two-bit codes the solver packs: a side and its opposite
// differ only in the lowest bit.
enum class Side { Left = 0, Right = 1, Up = 2, Down = 3 };

inline constexpr Side allSides[] = {Side::Left, Side::Right, Side::Up, Side::Down};

// Inline: the solver takes a step's cell millions of times a second.
constexpr Side opposite(Side side) {
    return static_cast<Side>(static_cast<int>(side) ^ 1);
}

constexpr Cell neighbour(Cell cell, Side side) {
    switch (side) {
        case Side::Left:
            return {cell.x - 1, cell.y};
        case Side::Right:
            return {cell.x + 1, cell.y};
        case Side::Up:
            return {cell.x, cell.y + 1};
        case Side::Down:
            return {cell.x, cell.y - 1};
    }
    return cell;
}
std::string_view sideName(Side side);
std::optional<Side> sideFromName(std::string_view name);

}  // namespace levels
