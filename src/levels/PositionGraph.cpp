/*
 * Numbers positions in the order a breadth-first walk meets them and keeps their steps in one flat
 * list, cut up by `firstEdge`. The table doubles as the walk's queue, since the loop runs on while
 * inserts make it longer. After a complete walk the steps are turned round to find what can still
 * be won.
 */
#include "levels/PositionGraph.h"

namespace levels {

PositionGraph::PositionGraph(const Level& level, std::size_t positionLimit)
    : searchSpace(level), table(searchSpace.wordBits()) {
    walk(positionLimit);
    if (whole) markWinnable();
}

void PositionGraph::walk(std::size_t positionLimit) {
    table.insert(searchSpace.start());
    won.push_back(searchSpace.won(searchSpace.start()));
    for (std::uint32_t index = 0; index < table.size(); ++index) {
        // Stopping here leaves `good` empty, so winnable() needs complete() to be true.
        if (table.size() > positionLimit) return;
        if (!won[index]) {
            ++expanded;
            searchSpace.forEachMove(table.at(index), [&](const State& state, int, Side) {
                const auto [target, added] = table.insert(state);
                // One entry per new position keeps `won` in line with the table's indices.
                if (added) won.push_back(searchSpace.won(state));
                targets.push_back(target);
            });
        }
        firstEdge.push_back(static_cast<std::uint32_t>(targets.size()));
    }
    whole = true;
}

std::uint32_t PositionGraph::indexOf(const State& state) {
    // The state must be in the table already: inserting a new one would give an index that the
    // other lists lack.
    return table.insert(state).first;
}

std::vector<std::uint32_t> PositionGraph::next(std::uint32_t index) const {
    return {targets.begin() + firstEdge[index], targets.begin() + firstEdge[index + 1]};
}

// Walks the steps backwards from the won positions: whatever reaches one can be won.
void PositionGraph::markWinnable() {
    const std::size_t count = won.size();
    // Groups steps by target: with three positions, targets 1, 2, 1 give the starts 0, 0, 2, 3.
    std::vector<std::uint32_t> firstIncoming(count + 1, 0);
    for (const std::uint32_t target : targets) ++firstIncoming[target + 1];
    for (std::size_t i = 0; i < count; ++i) firstIncoming[i + 1] += firstIncoming[i];
    std::vector<std::uint32_t> sources(targets.size());
    std::vector<std::uint32_t> fill(firstIncoming.begin(), firstIncoming.end() - 1);
    for (std::uint32_t from = 0; from + 1 < firstEdge.size(); ++from) {
        for (std::uint32_t e = firstEdge[from]; e < firstEdge[from + 1]; ++e) {
            sources[fill[targets[e]]++] = from;
        }
    }
    good = won;
    std::vector<std::uint32_t> queue;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (good[i]) queue.push_back(i);
    }
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const std::uint32_t to = queue[head];
        for (std::uint32_t e = firstIncoming[to]; e < firstIncoming[to + 1]; ++e) {
            if (!good[sources[e]]) {
                good[sources[e]] = true;
                queue.push_back(sources[e]);
            }
        }
    }
}

}  // namespace levels
