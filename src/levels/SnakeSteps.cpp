#include "levels/SnakeSteps.h"

#include <algorithm>

#include "levels/BestFirstSearch.h"

namespace levels {

SnakeSteps::SnakeSteps(const Level& level) {
    for (const LevelSnake& each : level.snakes) {
        Snake snake;
        snake.alone = level;
        snake.alone.snakes = {each};
        snake.space = std::make_unique<SearchSpace>(snake.alone);
        snakes.push_back(std::move(snake));
    }
}

int SnakeSteps::of(int snake, std::uint64_t word, SoloSteps& solo) {
    const int bound = solo.of(snake, word);
    if (bound <= 0) return bound;
    Snake& one = snakes[static_cast<std::size_t>(snake)];
    const int known = one.steps.find(word);
    if (known != PlacementMemo::missing) return known;
    return search(one, word, bound);
}

// A snake's word means the same placement in its own space as in the level's.
// The rest of a shortest way out is a shortest way out of where it has got to.
int SnakeSteps::search(Snake& snake, std::uint64_t word, int bound) {
    State start{};
    start[0] = word;
    BestFirstSearch search(*snake.space, searchLimit, {}, 1);
    search.startFrom(start);
    const BestFirstSearch::Outcome outcome = search.run();
    stored += search.states();
    if (outcome != BestFirstSearch::Outcome::Solved) {
        const int steps = outcome == BestFirstSearch::Outcome::Unsolvable ? -1 : bound;
        snake.steps.add(word, 0, steps);
        return steps;
    }
    const std::vector<State> way = search.positions();
    const int steps = static_cast<int>(way.size());
    for (std::size_t i = 0; i < way.size(); ++i) {
        snake.steps.add(way[i][0], 0, steps - static_cast<int>(i));
    }
    return std::max(steps, bound);
}

}  // namespace levels
