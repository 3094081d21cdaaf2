// The solver on small hand-made levels: shortest solutions under the game's
// stepping rules, levels that cannot be won, and the limit on stored positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "levels/LevelReader.h"
#include "levels/Solver.h"

namespace levels {
namespace {

Level levelOf(const std::string& body) {
    return LevelReader::parse("snakegrid-level 1\n" + body, "test.level");
}

// Plays steps with the rules written out plainly, one cell list per snake, and
// tells whether they are all allowed and win the level.
bool replayWins(const Level& level, const std::vector<SolveStep>& steps) {
    std::vector<std::vector<Cell>> snakes;
    for (const LevelSnake& snake : level.snakes) snakes.push_back(snake.cells);
    std::vector<bool> counted(snakes.size(), false);
    const auto taken = [&](Cell cell) {
        return std::any_of(snakes.begin(), snakes.end(), [&](const std::vector<Cell>& cells) {
            return std::find(cells.begin(), cells.end(), cell) != cells.end();
        });
    };
    for (const SolveStep& step : steps) {
        std::vector<Cell>& cells = snakes[step.snake];
        const Cell head = cells.front();
        const bool next = std::abs(head.x - step.cell.x) + std::abs(head.y - step.cell.y) == 1;
        if (counted[step.snake] || !next || !level.onBoard(step.cell) || taken(step.cell)) {
            return false;
        }
        const std::size_t moving = std::min<std::size_t>(cells.size(), 18);
        std::copy_backward(cells.begin(), cells.begin() + moving - 1, cells.begin() + moving);
        cells.front() = step.cell;
        if (step.cell == level.exit) {
            cells.clear();
            counted[step.snake] = true;
        }
        if (level.isExitLeft(step.cell)) counted[step.snake] = true;
    }
    return std::all_of(counted.begin(), counted.end(), [](bool c) { return c; });
}

struct SolvedCase {
    const char* name;
    std::string level;
    int par;
};

const SolvedCase solvedCases[] = {
    {"StraightOut", "size 4 5\nexit 3,2 right\nsnake 1 1,2 0,2 0,1\n", 2},
    {"TurnsAroundItsBody", "size 4 5\nexit 0,4 left\nsnake 1 0,1 0,2 0,3\n", 5},
    {"GoesRoundAHole",
     "size 6 7\nhole 2,3\nexit 5,3 right\nsnake 1 1,1 1,2 1,3 0,3\nsnake 2 4,5 3,5 3,4\n", 9},
    // Snake 1 is listed first but stands behind snake 2 in a one-cell corridor;
    // snake 2's cells are free the moment its head is out.
    {"WaitsForTheOtherToLeave",
     "size 7 1\nexit 6,0 right\nsnake 1 2,0 1,0 0,0\nsnake 2 5,0 4,0 3,0\n", 5},
    // Whichever snake goes first, the other must use the upper row: snake 1 parks
    // on the exit-left cell and stays there as an obstacle (10, not 8).
    {"GoesRoundAParkedSnake",
     "size 10 2\nexit 9,0 right\nexit-left 6,0\nsnake 1 5,0 4,0 3,0\nsnake 2 2,0 1,0 0,0\n", 10},
    // Eighteen cells all move: the head can follow its tail round the ring.
    {"EighteenCellsFollowTheHead",
     "size 13 3\nexit 12,2 up\n"
     "hole 0,2\nhole 1,2\nhole 2,2\nhole 3,2\nhole 4,2\nhole 5,2\nhole 6,2\nhole 7,2\n"
     "hole 8,2\nhole 9,2\nhole 10,2\nhole 11,2\n"
     "snake 1 6,0 5,0 4,0 3,0 2,0 1,0 0,0 0,1 1,1 2,1 3,1 4,1 5,1 6,1 7,1 8,1 9,1 10,1\n",
     8},
};

class SolverSolves : public testing::TestWithParam<SolvedCase> {};

TEST_P(SolverSolves, FindsTheShortestPlayableSolution) {
    const Level level = levelOf(GetParam().level);
    const SolveResult result = Solver().solve(level);
    ASSERT_EQ(result.outcome, SolveResult::Outcome::Solved);
    EXPECT_EQ(result.par, GetParam().par);
    EXPECT_EQ(result.steps.size(), static_cast<std::size_t>(GetParam().par));
    EXPECT_TRUE(replayWins(level, result.steps));
    EXPECT_GT(result.states, 0u);
}

INSTANTIATE_TEST_SUITE_P(HandMade, SolverSolves, testing::ValuesIn(solvedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Solver, StepsNameTheVariantAndTheCellEntered) {
    const Level level =
        levelOf("size 7 1\nexit 6,0 right\nsnake 2 2,0 1,0 0,0\nsnake 4 5,0 4,0 3,0\n");
    const std::vector<SolveStep> expected{
        {1, 4, {6, 0}}, {0, 2, {3, 0}}, {0, 2, {4, 0}}, {0, 2, {5, 0}}, {0, 2, {6, 0}}};
    EXPECT_EQ(Solver().solve(level).steps, expected);
}

struct UnsolvableCase {
    const char* name;
    std::string level;
};

const UnsolvableCase unsolvableCases[] = {
    // The head's only free neighbour would be its own tail, which is still there.
    {"TailBlocksItsOwnHead", "size 2 3\nexit 0,2 up\nsnake 1 1,0 1,1 0,1 0,0\n"},
    {"FacesAWall", "size 5 1\nexit 4,0 right\nsnake 1 1,0 2,0 3,0\n"},
    // Snake 1 can only park, and parked it blocks the one-cell corridor for good.
    {"ParkedSnakeBlocksTheWay",
     "size 10 1\nexit 9,0 right\nexit-left 6,0\nsnake 1 5,0 4,0 3,0\nsnake 2 2,0 1,0 0,0\n"},
    {"ExitWalledOffByHoles", "size 4 3\nexit 3,2 right\nhole 2,2\nhole 3,1\nsnake 1 0,0 1,0 2,0\n"},
    // Cells from the 19th on never move: the tail keeps the cell under the exit.
    {"TwentiethCellStaysPut",
     "size 13 3\nexit 12,2 up\n"
     "hole 0,2\nhole 1,2\nhole 2,2\nhole 3,2\nhole 4,2\nhole 5,2\nhole 6,2\nhole 7,2\n"
     "hole 8,2\nhole 9,2\nhole 10,2\nhole 11,2\n"
     "snake 1 6,0 5,0 4,0 3,0 2,0 1,0 0,0 0,1 1,1 2,1 3,1 4,1 5,1 6,1 7,1 8,1 9,1 10,1 11,1 "
     "12,1\n"},
};

class SolverRefuses : public testing::TestWithParam<UnsolvableCase> {};

TEST_P(SolverRefuses, ReportsUnsolvable) {
    const SolveResult result = Solver().solve(levelOf(GetParam().level));
    EXPECT_EQ(result.outcome, SolveResult::Outcome::Unsolvable);
    EXPECT_TRUE(result.steps.empty());
    EXPECT_GT(result.states, 0u);
}

INSTANTIATE_TEST_SUITE_P(HandMade, SolverRefuses, testing::ValuesIn(unsolvableCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Solver, GivesUpAtTheStateLimit) {
    const Level level = levelOf(
        "size 6 8\nexit 5,7 up\nsnake 1 0,0 1,0 2,0 3,0\nsnake 2 0,2 1,2 2,2 3,2\n"
        "snake 3 0,4 1,4 2,4 3,4\nsnake 4 0,6 1,6 2,6 3,6\n");
    const SolveResult unlimited = Solver().solve(level);
    ASSERT_TRUE(unlimited.solved());
    ASSERT_GT(unlimited.states, 50u);
    const SolveResult limited = Solver(50).solve(level);
    EXPECT_EQ(limited.outcome, SolveResult::Outcome::GaveUp);
    EXPECT_EQ(limited.states, 50u);
    EXPECT_TRUE(limited.steps.empty());
}

TEST(Solver, LevelWithoutSnakesHasParZero) {
    const SolveResult result = Solver().solve(levelOf("size 3 3\nexit 2,2 up\npiece touch 0,0\n"));
    EXPECT_TRUE(result.solved());
    EXPECT_EQ(result.par, 0);
}

}  // namespace
}  // namespace levels
