/*
 * Answers from the cheapest source that settles it: the quick bound first, then the snake's own
 * memo, then a search of a level that holds that snake alone.
 */
#include "levels/SnakeSteps.h"

#include <algorithm>

#include "levels/PlacementSearch.h"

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
    // Zero or a negative bound is final, so neither the memo nor a search is needed.
    if (bound <= 0) return bound;
    Snake& one = snakes[static_cast<std::size_t>(snake)];
    const int known = one.steps.find(word);
    if (known != PlacementMemo::missing) return known;
    return search(one, word, bound);
}

// Where the snake's search runs out, its quick bound is remembered instead.
int SnakeSteps::search(Snake& snake, std::uint64_t word, int bound) {
    const int steps =
        PlacementSearch::fewestSteps(*snake.space, word, 0, searchLimit, snake.steps, stored);
    if (steps == PlacementSearch::ranOut) {
        snake.steps.add(word, 0, bound);
        return bound;
    }
    // A negative result must skip the max: -1 against a bound of 5 would otherwise come out as 5.
    return steps < 0 ? steps : std::max(steps, bound);
}

}  // namespace levels
