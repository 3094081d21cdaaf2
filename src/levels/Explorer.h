// Walks every position reachable from a level's start, up to a limit, and finds
// the dead ends: positions from which no sequence of steps wins any more.
#pragma once

#include <cstddef>

#include "levels/Level.h"
#include "levels/SpaceSummary.h"

namespace levels {

class Explorer {
public:
    explicit Explorer(std::size_t positionLimit);

    // An incomplete summary (the limit was reached) counts no dead ends.
    SpaceSummary explore(const Level& level) const;

private:
    std::size_t positionLimit;
};

}  // namespace levels
