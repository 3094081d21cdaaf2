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

Side opposite(Side side);
Cell neighbour(Cell cell, Side side);
std::string_view sideName(Side side);
std::optional<Side> sideFromName(std::string_view name);

}  // namespace levels
