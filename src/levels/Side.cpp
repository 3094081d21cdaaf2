/*
 * Turns a side into its word and back. Reading goes through sideName for each entry of allSides,
 * so both directions share one spelling.
 */
#include "levels/Side.h"

namespace levels {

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
