/*
 * Maps sides to their opposites, cell offsets and names, and names back to sides, with y growing
 * upwards.
 */
#include "levels/Side.h"

namespace levels {

Side opposite(Side side) {
    // Flipping the lowest bit pairs 0 with 1 and 2 with 3, so Up (2) becomes Down (3); renumbering
    // Side would break this.
    return static_cast<Side>(static_cast<int>(side) ^ 1);
}

Cell neighbour(Cell cell, Side side) {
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
    // Reached only by a value outside the four enumerators.
    return cell;
}

std::string_view sideName(Side side) {
    switch (side) {
        case Side::Left:
            return "left";
        case Side::Right:
            return "right";
        case Side::Up:
            return "up";
        case Side::Down:
            return "down";
    }
    return "?";
}

std::optional<Side> sideFromName(std::string_view name) {
    for (const Side side : allSides) {
        if (sideName(side) == name) return side;
    }
    return std::nullopt;
}

}  // namespace levels
