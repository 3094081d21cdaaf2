// A search from one placement of a snake or a pair, in a space of those
// snakes alone, for the fewest steps out. The rest of a shortest way out is a
// shortest way out of where it has got to, so every placement on it is
// remembered with its own count.
#pragma once

#include <cstddef>
#include <cstdint>

#include "levels/PlacementMemo.h"
#include "levels/SearchSpace.h"

namespace levels {

class PlacementSearch {
public:
    static constexpr int ranOut = -2;

    // The fewest steps from the placement (`second` is 0 for a lone snake),
    // or -1 when there is no way out, both remembered in `memo`; ranOut, and
    // nothing remembered, past `limit` stored positions. `stored` counts the
    // positions the search stored.
    static int fewestSteps(const SearchSpace& space, std::uint64_t first, std::uint64_t second,
                           std::size_t limit, PlacementMemo& memo, std::size_t& stored);
};

}  // namespace levels
