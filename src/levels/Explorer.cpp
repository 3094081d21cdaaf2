/*
 * Numbers the reachable positions breadth first while recording the steps between them as a graph,
 * then walks that graph backwards from the won positions. What the backward walk does not reach is
 * a dead end. The table, graph.won and graph.firstEdge are all indexed by position number, so they
 * must be filled in step.
 */
#include "levels/Explorer.h"

#include <cstdint>
#include <vector>

#include "levels/SearchSpace.h"
#include "levels/StateTable.h"

namespace levels {

namespace {

// The steps out of position i are targets[firstEdge[i]] up to, but not including,
// targets[firstEdge[i + 1]]. With firstEdge {0, 2, 3}, position 0 owns targets 0 and 1, and
// position 1 owns target 2.
struct Graph {
    std::vector<std::uint32_t> firstEdge{0};
    std::vector<std::uint32_t> targets;
    std::vector<bool> won;
};

// Marks every position from which a won position can be reached, walking the
// steps backwards from the won ones.
std::vector<bool> winnable(const Graph& graph) {
    const std::size_t count = graph.won.size();
    std::vector<std::uint32_t> firstIncoming(count + 1, 0);
    // Counts go one slot to the right, so that the running sum turns them into start offsets: 2
    // and 1 incoming steps become {0, 2, 3}.
    for (const std::uint32_t target : graph.targets) ++firstIncoming[target + 1];
    for (std::size_t i = 0; i < count; ++i) firstIncoming[i + 1] += firstIncoming[i];
    std::vector<std::uint32_t> sources(graph.targets.size());
    // A separate write cursor for each position, since firstIncoming is still needed as the list
    // of bounds.
    std::vector<std::uint32_t> fill(firstIncoming.begin(), firstIncoming.end() - 1);
    for (std::uint32_t from = 0; from + 1 < graph.firstEdge.size(); ++from) {
        for (std::uint32_t e = graph.firstEdge[from]; e < graph.firstEdge[from + 1]; ++e) {
            sources[fill[graph.targets[e]]++] = from;
        }
    }
    std::vector<bool> good(graph.won);
    std::vector<std::uint32_t> queue;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (good[i]) queue.push_back(i);
    }
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const std::uint32_t to = queue[head];
        for (std::uint32_t e = firstIncoming[to]; e < firstIncoming[to + 1]; ++e) {
            // Marking before queueing puts each position in the queue once at most, so cycles end.
            if (!good[sources[e]]) {
                good[sources[e]] = true;
                queue.push_back(sources[e]);
            }
        }
    }
    return good;
}

}  // namespace

Explorer::Explorer(std::size_t positionLimit) : positionLimit(positionLimit) {}

SpaceSummary Explorer::explore(const Level& level) const {
    const SearchSpace space(level);
    StateTable table(space.snakeCount());
    Graph graph;
    table.insert(space.start());
    graph.won.push_back(space.won(space.start()));
    SpaceSummary summary;
    std::size_t expanded = 0;
    for (std::uint32_t index = 0; index < table.size(); ++index) {
        // Checked before each position is handled, so one position's successors may carry the
        // table past the limit. Exactly at the limit the walk goes on.
        if (table.size() > positionLimit) {
            summary.positions = table.size();
            return summary;
        }
        const State state = table.at(index);
        // A won position gets no outgoing steps and stays out of the mean, but still needs its
        // firstEdge entry below.
        if (!graph.won[index]) {
            ++expanded;
            space.forEachMove(state, [&](const State& next, int, Side) {
                const auto [target, added] = table.insert(next);
                if (added) graph.won.push_back(space.won(next));
                graph.targets.push_back(target);
            });
        }
        graph.firstEdge.push_back(static_cast<std::uint32_t>(graph.targets.size()));
    }
    const std::vector<bool> good = winnable(graph);
    summary.complete = true;
    summary.positions = table.size();
    for (const bool winning : good) summary.deadEnds += winning ? 0 : 1;
    // The mean is over expanded positions only: 12 steps from 5 of them give 2.4. A start that is
    // already won expands none.
    summary.branching =
        expanded == 0 ? 0
                      : static_cast<double>(graph.targets.size()) / static_cast<double>(expanded);
    return summary;
}

}  // namespace levels
