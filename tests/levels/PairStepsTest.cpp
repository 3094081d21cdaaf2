// The pairs' estimate must never count more steps than a win needs, nor fewer
// than the snakes' own bounds: checked on every position of small crowded
// levels against the fewest steps a plain breadth-first walk back finds, and
// on a pack position where it sees more than the snakes alone.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "levels/HintSolver.h"
#include "levels/LevelReader.h"
#include "levels/PairSteps.h"
#include "levels/SearchSpace.h"
#include "levels/SoloSteps.h"
#include "levels/Solver.h"
#include "support/CrowdedLevels.h"
#include "support/TestData.h"

namespace levels {
namespace {

// Every position reachable from the start and the fewest steps from each to a
// win (-1 when there is none), by a walk back from the won positions.
std::map<State, int> fewestStepsOut(const SearchSpace& space) {
    std::map<State, std::vector<State>> before;
    std::vector<State> queue{space.start()};
    before[space.start()];
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const State state = queue[head];
        space.forEachMove(state, [&](const State& next, int, Side) {
            const auto [entry, added] = before.try_emplace(next);
            entry->second.push_back(state);
            if (added) queue.push_back(next);
        });
    }
    std::map<State, int> steps;
    std::vector<State> back;
    for (const State& state : queue) {
        steps[state] = -1;
        if (space.won(state)) {
            steps[state] = 0;
            back.push_back(state);
        }
    }
    for (std::size_t head = 0; head < back.size(); ++head) {
        for (const State& from : before[back[head]]) {
            if (steps[from] >= 0) continue;
            steps[from] = steps[back[head]] + 1;
            back.push_back(from);
        }
    }
    return steps;
}

class PairEstimate : public testing::TestWithParam<support::CrowdedLevel> {};

TEST_P(PairEstimate, NeverOverstatesAndIsAtLeastTheSnakesAlone) {
    const Level level =
        LevelReader::parse(std::string("snakegrid-level 1\n") + GetParam().level, "pair.level");
    const SearchSpace space(level);
    SoloSteps solo(space);
    PairSteps pairs(level, 100'000);
    int winnable = 0;
    for (const auto& [state, steps] : fewestStepsOut(space)) {
        const int estimate = pairs.total(state, solo);
        const int alone = solo.total(state);
        if (steps < 0) {
            // A position shown lost by the snakes alone is shown lost by the pairs.
            if (alone < 0) {
                EXPECT_EQ(estimate, -1);
            }
            continue;
        }
        ++winnable;
        ASSERT_GE(alone, 0);
        ASSERT_GE(estimate, 0) << "a winnable position said lost";
        EXPECT_LE(estimate, steps);
        EXPECT_GE(estimate, alone);
    }
    EXPECT_GT(winnable, 0);
}

// Face to face in a corridor they can never pass, though each could go out
// alone: the pair shows the start lost.
TEST(PairEstimate, SeesAPairThatCanNeverPass) {
    const Level level = LevelReader::parse(
        "snakegrid-level 1\nsize 8 4\nexit 7,3 up\nhole 1,1\nhole 2,1\nhole 3,1\nhole 4,1\n"
        "hole 5,1\nhole 6,1\nsnake 1 3,0 2,0 1,0\nsnake 2 4,0 5,0 6,0\n",
        "corridor.level");
    const SearchSpace space(level);
    SoloSteps solo(space);
    PairSteps pairs(level, HintSolver::pairStateLimit);
    EXPECT_GT(solo.total(space.start()), 0);
    EXPECT_EQ(pairs.total(space.start(), solo), -1);
}

INSTANTIATE_TEST_SUITE_P(SmallLevels, PairEstimate, testing::ValuesIn(support::crowdedLevels),
                         [](const auto& info) { return std::string(info.param.name); });

// A position of the pack far past the frame's search: the pairs see steps
// the snakes alone do not, and still no more than its shortest win.
TEST(PairEstimate, SeesSnakesInEachOthersWayOnAPackPosition) {
    const Level level = LevelReader::parse(readTestData("won-past-the-search.level"), "won.level");
    const SearchSpace space(level);
    SoloSteps solo(space);
    PairSteps pairs(level, HintSolver::pairStateLimit);
    const int alone = solo.total(space.start());
    const int estimate = pairs.total(space.start(), solo);
    EXPECT_GT(estimate, alone);
    const SolveResult shortest =
        HintSolver(4'000'000, HintSolver::OutOfRoom::GiveUp, HintSolver::Estimate::Pairs)
            .solve(level);
    ASSERT_TRUE(shortest.solved());
    EXPECT_TRUE(shortest.shortest);
    EXPECT_LE(estimate, shortest.par);
    EXPECT_GT(pairs.states(), 0u);
    // Along the shortest win, each position still needs exactly the rest of it.
    State state = space.start();
    for (std::size_t i = 0; i < shortest.steps.size(); ++i) {
        const int rest = shortest.par - static_cast<int>(i);
        const int now = pairs.total(state, solo);
        EXPECT_LE(now, rest) << "step " << i;
        EXPECT_GE(now, solo.total(state)) << "step " << i;
        const SolveStep& step = shortest.steps[i];
        State after = state;
        space.forEachMove(state, [&](const State& next, int snake, Side side) {
            if (snake == step.snake && neighbour(space.headOf(state, snake), side) == step.cell) {
                after = next;
            }
        });
        state = after;
    }
    EXPECT_TRUE(space.won(state));
}

// A random walk over positions of `file` from its start, `steps` long at most.
std::vector<State> walk(const SearchSpace& space, int steps, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<State> visited{space.start()};
    for (int step = 0; step < steps && !space.won(visited.back()); ++step) {
        std::vector<State> moves;
        space.forEachMove(visited.back(),
                          [&](const State& next, int, Side) { moves.push_back(next); });
        if (moves.empty()) break;
        visited.push_back(moves[random() % moves.size()]);
    }
    return visited;
}

// The pairs' estimate of a pack position past the frame's search.
class PairEstimateOnAPackPosition : public testing::Test {
protected:
    const Level level = LevelReader::parse(readTestData("won-past-the-search.level"), "won.level");
    const SearchSpace space{level};
    SoloSteps solo{space};
    PairSteps pairs{level, HintSolver::pairStateLimit};
};

// Worked out from the position a step came from, each step's estimate is the
// one worked out for that step on its own.
TEST_F(PairEstimateOnAPackPosition, AStepsEstimateIsTheSameFromThePositionBefore) {
    int compared = 0;
    for (const State& state : walk(space, 40, 3)) {
        std::vector<std::pair<State, int>> steps;
        pairs.from(state, solo);
        space.forEachMove(state, [&](const State& next, int snake, Side) {
            steps.emplace_back(next, pairs.after(next, snake, solo));
        });
        for (const auto& [next, estimate] : steps) {
            EXPECT_EQ(estimate, pairs.total(next, solo));
            ++compared;
        }
    }
    EXPECT_GT(compared, 40);
}

// Pairs set aside at the start are taken back where they count more than
// their snakes alone: the estimate rises somewhere along a walk, and never drops.
TEST_F(PairEstimateOnAPackPosition, APairSetAsideIsTakenBackWhereItCounts) {
    int rose = 0;
    for (const State& state : walk(space, 60, 5)) {
        const int before = pairs.total(state, solo);
        pairs.review(state, solo);
        const int after = pairs.total(state, solo);
        EXPECT_GE(after, before);
        rose += after > before ? 1 : 0;
    }
    EXPECT_GT(rose, 0);
}

// Two snakes of that position alone: off any way out the search met, each
// placement a random walk reaches counts the fewest steps the two need.
TEST(PairEstimate, IsThePairsFewestStepsWhereverTheyStand) {
    const Level level = LevelReader::parse(readTestData("won-past-the-search.level"), "won.level");
    std::mt19937 random(5);
    int checked = 0;
    for (std::size_t first = 0; first < level.snakes.size(); ++first) {
        for (std::size_t second = first + 1; second < level.snakes.size(); ++second) {
            Level two = level;
            two.snakes = {level.snakes[first], level.snakes[second]};
            const SearchSpace space(two);
            SoloSteps solo(space);
            PairSteps pairs(two, HintSolver::pairStateLimit);
            State state = space.start();
            for (int step = 0; step < 30 && !space.won(state); ++step) {
                const SolveResult exact = Solver().solve(space.levelAt(two, state));
                const int alone = solo.total(state);
                if (exact.solved() && SearchSpace::status(state[0]) == SearchSpace::onBoard &&
                    SearchSpace::status(state[1]) == SearchSpace::onBoard) {
                    const int now = pairs.total(state, solo);
                    EXPECT_LE(now, exact.par);
                    if (now > alone) {
                        EXPECT_EQ(now, exact.par);
                        ++checked;
                    }
                }
                std::vector<State> moves;
                space.forEachMove(state,
                                  [&](const State& next, int, Side) { moves.push_back(next); });
                if (moves.empty()) break;
                state = moves[random() % moves.size()];
            }
        }
    }
    EXPECT_GT(checked, 4);
}

}  // namespace
}  // namespace levels
