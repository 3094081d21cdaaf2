// A snake's own fewest steps out: what a search of that snake alone finds, at
// every placement a small level reaches, and never fewer than the quick
// bound; a head shut in by its own body is lost, which the quick bound misses.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "levels/LevelReader.h"
#include "levels/SearchSpace.h"
#include "levels/SnakeSteps.h"
#include "levels/SoloSteps.h"
#include "levels/Solver.h"
#include "support/CrowdedLevels.h"

namespace levels {
namespace {

Level levelOf(const std::string& body) {
    return LevelReader::parse("snakegrid-level 1\n" + body, "snake.level");
}

std::vector<State> reachable(const SearchSpace& space) {
    std::set<State> seen{space.start()};
    std::vector<State> queue{space.start()};
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const State state = queue[head];
        space.forEachMove(state, [&](const State& next, int, Side) {
            if (seen.insert(next).second) queue.push_back(next);
        });
    }
    return queue;
}

// The fewest steps of `snake` placed as `word` with the board to itself.
int aloneSolved(const Level& level, int snake, std::uint64_t word) {
    Level one = level;
    one.snakes = {level.snakes[static_cast<std::size_t>(snake)]};
    const SearchSpace space(one);
    State state{};
    state[0] = word;
    const SolveResult result = Solver().solve(space.levelAt(one, state));
    return result.solved() ? result.par : -1;
}

class OwnSteps : public testing::TestWithParam<support::CrowdedLevel> {};

TEST_P(OwnSteps, AreTheLoneSnakesFewestSteps) {
    const Level level = levelOf(GetParam().level);
    const SearchSpace space(level);
    SoloSteps solo(space);
    SnakeSteps steps(level);
    std::set<std::pair<int, std::uint64_t>> placements;
    for (const State& state : reachable(space)) {
        for (int snake = 0; snake < space.snakeCount(); ++snake) {
            if (SearchSpace::status(state[snake]) != SearchSpace::onBoard) continue;
            if (!placements.emplace(snake, state[snake]).second) continue;
            const int found = steps.of(snake, state[snake], solo);
            EXPECT_EQ(found, aloneSolved(level, snake, state[snake])) << "snake " << snake;
            if (found >= 0) {
                EXPECT_GE(found, solo.of(snake, state[snake]));
            }
        }
    }
    EXPECT_GT(placements.size(), 10u);
    EXPECT_GT(steps.states(), 0u);
}

INSTANTIATE_TEST_SUITE_P(SmallLevels, OwnSteps, testing::ValuesIn(support::crowdedLevels),
                         [](const auto& info) { return std::string(info.param.name); });

// A snake of five that has just gone into a room of four cells from a
// corridor: however it turns there, its head meets its own body. The quick
// bound frees the body's cells as the tail moves and sees a way back out.
TEST(OwnSteps, SeeAHeadShutInByItsOwnBody) {
    const Level level = levelOf(
        "size 7 2\nhole 0,1\nhole 1,1\nhole 2,1\nhole 3,1\nhole 4,1\nexit 0,0 left\n"
        "snake 1 5,0 4,0 3,0 2,0 1,0\n");
    const SearchSpace space(level);
    SoloSteps solo(space);
    SnakeSteps steps(level);
    EXPECT_GE(solo.of(0, space.start()[0]), 0);
    EXPECT_EQ(steps.of(0, space.start()[0], solo), -1);
    EXPECT_EQ(Solver().solve(level).outcome, SolveResult::Outcome::Unsolvable);
}

}  // namespace
}  // namespace levels
