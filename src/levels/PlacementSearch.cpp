/*
 * Searches for a way out from the given one or two snake words and files the answer in the memo,
 * so that later lookups of any placement on the way found need no search.
 */
#include "levels/PlacementSearch.h"

#include <vector>

#include "levels/BestFirstSearch.h"

namespace levels {

// A snake's word means the same placement in the snakes' own space as in the
// level's.
int PlacementSearch::fewestSteps(const SearchSpace& space, std::uint64_t first,
                                 std::uint64_t second, std::size_t limit, PlacementMemo& memo,
                                 std::size_t& stored) {
    State start{};
    start[0] = first;
    start[1] = second;
    BestFirstSearch search(space, limit, {}, 1);
    search.startFrom(start);
    const BestFirstSearch::Outcome outcome = search.run();
    // Added before the outcome is looked at, so a search that gave up counts too.
    stored += search.states();
    if (outcome == BestFirstSearch::Outcome::GaveUp) return ranOut;
    if (outcome == BestFirstSearch::Outcome::Unsolvable) {
        memo.add(first, second, -1);
        return -1;
    }
    const std::vector<State> way = search.positions();
    const int steps = static_cast<int>(way.size());
    for (std::size_t i = 0; i < way.size(); ++i) {
        // A way of three positions is kept as 3, 2, 1.
        memo.add(way[i][0], way[i][1], steps - static_cast<int>(i));
    }
    return steps;
}

}  // namespace levels
