/*
 * Counts the positions, dead ends and mean steps per expanded position of a level from its
 * PositionGraph.
 */
#include "levels/Explorer.h"

#include "levels/PositionGraph.h"

namespace levels {

Explorer::Explorer(std::size_t positionLimit) : positionLimit(positionLimit) {}

SpaceSummary Explorer::explore(const Level& level) const {
    const PositionGraph graph(level, positionLimit);
    SpaceSummary summary;
    summary.positions = graph.size();
    // In a graph cut short, a position may seem lost only because its win lies beyond the limit.
    if (!graph.complete()) return summary;
    summary.complete = true;
    for (std::uint32_t i = 0; i < graph.size(); ++i) summary.deadEnds += graph.winnable(i) ? 0 : 1;
    summary.branching = graph.expandedCount() == 0 ? 0
                                                   : static_cast<double>(graph.stepCount()) /
                                                         static_cast<double>(graph.expandedCount());
    return summary;
}

}  // namespace levels
