// Spots a level that repeats an earlier one: the same snakes, exits and walls around
// them up to turning, mirroring, moving and renumbering the snakes, or an earlier
// level plus snakes that only add their own steps to its par.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "levels/Level.h"

namespace levels {

class RepeatFinder {
public:
    struct Repeat {
        std::string earlier;
        // Variants of the snakes that come on top of the earlier level (none: the same level).
        std::vector<int> added;
    };

    // The earlier level that `level` (with shortest solution `par`) repeats, if any;
    // a level that repeats nothing is remembered under `label`.
    std::optional<Repeat> add(const std::string& label, const Level& level, int par);
    // The same level turned, mirrored, moved or with its snakes renumbered give the same shape.
    static std::string shapeOf(const Level& level);

private:
    struct Known {
        std::string label;
        int par = 0;
    };

    std::optional<Repeat> find(const Level& level, int par) const;

    std::map<std::string, std::vector<Known>> known;
};

}  // namespace levels
