// What a complete walk over every reachable position of a level tells about it:
// how many positions there are, how many can no longer be won, how many choices each offers.
#pragma once

#include <cstddef>

namespace levels {

struct SpaceSummary {
    bool complete = false;
    std::size_t positions = 0;
    std::size_t deadEnds = 0;
    double branching = 0;

    double deadEndShare() const {
        return positions == 0 ? 0 : static_cast<double>(deadEnds) / static_cast<double>(positions);
    }
};

}  // namespace levels
