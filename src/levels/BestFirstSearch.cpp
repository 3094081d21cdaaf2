/*
 * Positions are known by the index the table gives them on insertion, and nodes holds the search
 * data under the same index, so the two must grow together. run() seeds index 0 and then takes
 * indices from buckets numbered by cost plus estimate, lowest first. expand() passes each
 * successor to reach(), which records it or lowers its cost and queues it through push(). After a
 * win, path() follows the parent links back from goal for moves() and positions().
 */
#include "levels/BestFirstSearch.h"

#include <algorithm>

namespace levels {

BestFirstSearch::BestFirstSearch(const SearchSpace& space, std::size_t stateLimit)
    : space(space), stateLimit(std::max<std::size_t>(stateLimit, 1)), table(space.snakeCount()) {}

BestFirstSearch::Outcome BestFirstSearch::run() {
    const int estimate = space.estimate(space.start());
    table.insert(space.start());
    nodes.push_back({});
    if (estimate < 0) return Outcome::Unsolvable;
    nodes[0].estimate = static_cast<std::uint16_t>(estimate);
    push(0);
    // The estimate never drops by more than one per step, so positions leave the
    // buckets in order of their total and the first winning one taken is shortest.
    for (std::size_t total = 0; total < buckets.size(); ++total) {
        // The bucket is looked up afresh each round because expand() may add to it or resize the
        // outer vector.
        while (!buckets[total].empty()) {
            const std::uint32_t index = buckets[total].back();
            buckets[total].pop_back();
            // A position whose cost drops stays in its old bucket as well: with estimate 3, costs
            // 7 and then 5 put it in buckets 10 and 8. It is expanded from bucket 8, and the entry
            // in bucket 10 is skipped.
            if (nodes[index].expanded || nodes[index].cost + nodes[index].estimate != total) {
                continue;
            }
            if (space.won(table.at(index))) {
                goal = index;
                return Outcome::Solved;
            }
            expand(index);
            if (full) return Outcome::GaveUp;
        }
    }
    return Outcome::Unsolvable;
}

void BestFirstSearch::expand(std::uint32_t index) {
    nodes[index].expanded = true;
    space.forEachMove(table.at(index), [&](const State& next, int snake, Side side) {
        if (!full) reach(next, index, snake, side);
    });
}

void BestFirstSearch::reach(const State& next, std::uint32_t from, int snake, Side side) {
    const std::uint32_t cost = nodes[from].cost + 1;
    // Snake and side share a byte: snake 2 and side value 3 give 11, which moves() splits into 11
    // / 4 = 2 and 11 % 4 = 3. This needs side values of 0 to 3.
    const auto move = static_cast<std::uint8_t>(snake * 4 + static_cast<int>(side));
    const auto [index, added] = table.insert(next);
    if (added) {
        const int estimate = space.estimate(next);
        nodes.push_back({from, cost, static_cast<std::uint16_t>(std::max(estimate, 0)), move});
        if (table.size() >= stateLimit) full = true;
        if (estimate >= 0) push(index);
        return;
    }
    Node& node = nodes[index];
    if (node.expanded || cost >= node.cost) return;
    node.parent = from;
    node.cost = cost;
    node.move = move;
    push(index);
}

void BestFirstSearch::push(std::uint32_t index) {
    const std::size_t total = nodes[index].cost + nodes[index].estimate;
    if (total >= buckets.size()) buckets.resize(total + 1);
    buckets[total].push_back(index);
}

std::vector<std::uint32_t> BestFirstSearch::path() const {
    std::vector<std::uint32_t> indices;
    for (std::uint32_t index = goal; index != StateTable::none; index = nodes[index].parent) {
        indices.push_back(index);
    }
    std::reverse(indices.begin(), indices.end());
    return indices;
}

std::vector<BestFirstSearch::Move> BestFirstSearch::moves() const {
    std::vector<Move> result;
    const std::vector<std::uint32_t> indices = path();
    for (std::size_t i = 1; i < indices.size(); ++i) {
        const std::uint8_t move = nodes[indices[i]].move;
        result.push_back({move / 4, static_cast<Side>(move % 4)});
    }
    return result;
}

std::vector<State> BestFirstSearch::positions() const {
    std::vector<State> result;
    const std::vector<std::uint32_t> indices = path();
    // The last index is the winning position, which no move follows, so it is left out.
    for (std::size_t i = 0; i + 1 < indices.size(); ++i) result.push_back(table.at(indices[i]));
    return result;
}

}  // namespace levels
