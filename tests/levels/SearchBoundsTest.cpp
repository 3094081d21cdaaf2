// What makes the solver quick must not make it wrong: its par matches a plain
// breadth-first walk, the own-body bound never overstates, the position table
// keeps every position apart, a stop ends a search, and a position a few of
// its snakes could not get out of is found lost without walking it all.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "levels/HintSolver.h"
#include "levels/LevelReader.h"
#include "levels/SearchSpace.h"
#include "levels/Solver.h"
#include "levels/StateTable.h"
#include "levels/ZeroedBlock.h"
#include "support/CorridorLevel.h"
#include "support/TestData.h"

namespace levels {
namespace {

Level levelOf(const std::string& body) {
    return LevelReader::parse("snakegrid-level 1\n" + body, "test.level");
}

// Fewest steps to a won position by breadth-first search, -1 if none, or -2
// when there are more than `limit` positions.
int breadthFirstPar(const Level& level, std::size_t limit = 200'000) {
    const SearchSpace space(level);
    std::map<State, int> seen{{space.start(), 0}};
    std::vector<State> queue{space.start()};
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const State state = queue[head];
        if (space.won(state)) return seen[state];
        if (seen.size() > limit) return -2;
        space.forEachMove(state, [&](const State& next, int, Side) {
            if (seen.emplace(next, seen[state] + 1).second) queue.push_back(next);
        });
    }
    return -1;
}

// True when `steps`, taken one after another from the level's start, win it.
bool winsWith(const Level& level, const std::vector<SolveStep>& steps) {
    const SearchSpace space(level);
    State state = space.start();
    for (const SolveStep& step : steps) {
        bool taken = false;
        State next = state;
        space.forEachMove(state, [&](const State& candidate, int snake, Side side) {
            if (snake == step.snake && neighbour(space.headOf(state, snake), side) == step.cell) {
                next = candidate;
                taken = true;
            }
        });
        if (!taken) return false;
        state = next;
    }
    return space.won(state);
}

// Levels made of random walks on small boards, several snakes crowding them.
std::vector<Level> randomSmallLevels(int count) {
    std::mt19937 random(7);
    std::vector<Level> made;
    while (static_cast<int>(made.size()) < count) {
        const int width = std::uniform_int_distribution<int>(3, 5)(random);
        const int height = std::uniform_int_distribution<int>(4, 6)(random);
        std::string text = "size " + std::to_string(width) + " " + std::to_string(height) + "\n";
        text += "exit " + std::to_string(width - 1) + "," + std::to_string(height - 1) + " up\n";
        if (random() % 3 == 0) text += "exit-left 0," + std::to_string(height - 1) + "\n";
        std::vector<std::vector<bool>> taken(width, std::vector<bool>(height, false));
        taken[width - 1][height - 1] = true;
        taken[0][height - 1] = true;
        const int snakes = std::uniform_int_distribution<int>(1, 3)(random);
        int placed = 0;
        for (int tries = 0; tries < 50 && placed < snakes; ++tries) {
            int x = std::uniform_int_distribution<int>(0, width - 1)(random);
            int y = std::uniform_int_distribution<int>(0, height - 1)(random);
            if (taken[x][y]) continue;
            std::vector<std::pair<int, int>> cells{{x, y}};
            const int length = std::uniform_int_distribution<int>(3, 5)(random);
            for (int step = 0; step < 20 && static_cast<int>(cells.size()) < length; ++step) {
                const int side = static_cast<int>(random() % 4);
                const int nx = x + (side == 0 ? -1 : side == 1 ? 1 : 0);
                const int ny = y + (side == 2 ? 1 : side == 3 ? -1 : 0);
                if (nx < 0 || ny < 0 || nx >= width || ny >= height || taken[nx][ny]) continue;
                if (std::find(cells.begin(), cells.end(), std::pair{nx, ny}) != cells.end())
                    continue;
                cells.push_back({nx, ny});
                x = nx;
                y = ny;
            }
            if (static_cast<int>(cells.size()) < 3) continue;
            text += "snake " + std::to_string(++placed);
            for (const auto& [cx, cy] : cells) {
                taken[cx][cy] = true;
                text += " " + std::to_string(cx) + "," + std::to_string(cy);
            }
            text += "\n";
        }
        if (placed > 0) made.push_back(levelOf(text));
    }
    return made;
}

TEST(SolverBounds, ParMatchesABreadthFirstWalkOnRandomLevels) {
    int solved = 0;
    int lost = 0;
    for (const Level& level : randomSmallLevels(160)) {
        const int expected = breadthFirstPar(level, 20'000);
        if (expected == -2) continue;
        const SolveResult result = Solver().solve(level);
        if (expected < 0) {
            EXPECT_EQ(result.outcome, SolveResult::Outcome::Unsolvable);
            ++lost;
        } else {
            ASSERT_TRUE(result.solved());
            EXPECT_EQ(result.par, expected);
            ++solved;
        }
        const SolveResult hinted = HintSolver(Solver::defaultStateLimit).solve(level);
        EXPECT_EQ(hinted.outcome, result.outcome);
        EXPECT_EQ(hinted.par, result.par);
        EXPECT_TRUE(hinted.shortest);
        const SolveResult paired =
            HintSolver(Solver::defaultStateLimit, HintSolver::OutOfRoom::GiveUp,
                       HintSolver::Estimate::Pairs)
                .solve(level);
        EXPECT_EQ(paired.outcome, result.outcome);
        EXPECT_EQ(paired.par, result.par);
        if (paired.solved()) {
            EXPECT_TRUE(winsWith(level, paired.steps));
        }
    }
    // The sample holds both kinds.
    EXPECT_GT(solved, 40);
    EXPECT_GT(lost, 8);
}

// A search that counts its estimate more than once still wins every level
// that can be won, in steps that win it and never fewer than the fewest, and
// still shows the others lost; counted once, it is the plain search.
TEST(SolverBounds, AWeightedSearchWinsWhatCanBeWonAndShowsTheRestLost) {
    int longer = 0;
    for (const Level& level : randomSmallLevels(160)) {
        const int expected = breadthFirstPar(level, 20'000);
        if (expected == -2) continue;
        const SolveResult plain = Solver().solve(level);
        EXPECT_EQ(Solver(Solver::defaultStateLimit, 1).solve(level).steps.size(),
                  plain.steps.size());
        for (const int weight : {2, 3, 5}) {
            const SolveResult weighted = Solver(Solver::defaultStateLimit, weight).solve(level);
            if (expected < 0) {
                EXPECT_EQ(weighted.outcome, SolveResult::Outcome::Unsolvable);
                continue;
            }
            ASSERT_TRUE(weighted.solved()) << weight;
            EXPECT_GE(weighted.par, expected);
            EXPECT_EQ(weighted.par, static_cast<int>(weighted.steps.size()));
            EXPECT_TRUE(winsWith(level, weighted.steps)) << weight;
            longer += weighted.par > expected ? 1 : 0;
        }
    }
    // Greed costs steps somewhere in the sample.
    EXPECT_GT(longer, 0);
}

struct SoloCase {
    const char* name;
    std::string level;
    int head;  // the head's plain distance to an exit
    int solo;
};

const SoloCase soloCases[] = {
    {"StraightOut", "size 4 5\nexit 3,2 right\nsnake 1 1,2 0,2 0,1\n", 2, 2},
    // Facing away: the head turns round through the cells its body leaves.
    {"TurnsAroundItsBody", "size 4 5\nexit 0,4 left\nsnake 1 0,1 0,2 0,3\n", 3, 5},
    {"FacesAWall", "size 5 1\nexit 4,0 right\nsnake 1 1,0 2,0 3,0\n", 3, -1},
    {"OwnTailSealsThePocket", "size 2 3\nexit 0,2 up\nsnake 1 1,0 1,1 0,1 0,0\n", 3, -1},
    {"ParksOnAnExitLeftCell", "size 5 1\nexit 4,0 right\nexit-left 0,0\nsnake 1 1,0 2,0 3,0\n", 1,
     1},
    // The unmoving tail (cells 19 on) walls the way for good.
    {"UnmovingTailWallsTheWay",
     "size 13 3\nexit 12,2 up\n"
     "hole 0,2\nhole 1,2\nhole 2,2\nhole 3,2\nhole 4,2\nhole 5,2\nhole 6,2\nhole 7,2\n"
     "hole 8,2\nhole 9,2\nhole 10,2\nhole 11,2\n"
     "snake 1 6,0 5,0 4,0 3,0 2,0 1,0 0,0 0,1 1,1 2,1 3,1 4,1 5,1 6,1 7,1 8,1 9,1 10,1 11,1 "
     "12,1\n",
     8, -1},
};

class SoloBound : public testing::TestWithParam<SoloCase> {};

TEST_P(SoloBound, CountsTheOwnBodyAndNeverOverstates) {
    const Level level = levelOf(GetParam().level);
    const SearchSpace space(level);
    EXPECT_EQ(space.estimate(space.start()), GetParam().head);
    EXPECT_EQ(space.soloSteps(0, space.start()[0]), GetParam().solo);
    const SolveResult result = Solver().solve(level);
    if (GetParam().solo < 0) {
        EXPECT_EQ(result.outcome, SolveResult::Outcome::Unsolvable);
    } else {
        EXPECT_LE(GetParam().solo, result.par);
    }
}

INSTANTIATE_TEST_SUITE_P(OneSnake, SoloBound, testing::ValuesIn(soloCases),
                         [](const auto& info) { return std::string(info.param.name); });

// On every position of a walk through a crowded level, no snake's own bound
// is above what the position still needs.
TEST(SolverBounds, OwnBodyBoundsStayBelowTheRestOfTheWay) {
    const Level level = levelOf(
        "size 5 6\nhole 3,1\nhole 3,0\nexit 2,5 up\nsnake 1 4,5 3,5 3,4 3,3\n"
        "snake 2 1,3 2,3 2,2 2,1 2,0\nsnake 3 1,1 1,2 0,2 0,1\n");
    const SearchSpace space(level);
    std::mt19937 random(3);
    State state = space.start();
    for (int step = 0; step < 30 && !space.won(state); ++step) {
        Level now = level;
        now.snakes.clear();
        int sum = 0;
        bool stuck = false;
        for (int snake = 0; snake < space.snakeCount(); ++snake) {
            if (SearchSpace::status(state[snake]) != SearchSpace::onBoard) continue;
            now.snakes.push_back({level.snakes[snake].variant, space.cellsOf(state, snake), 0});
            const int solo = space.soloSteps(snake, state[snake]);
            stuck = stuck || solo < 0;
            sum += std::max(solo, 0);
        }
        const int par = breadthFirstPar(now);
        if (stuck) {
            EXPECT_EQ(par, -1) << "step " << step;
        }
        if (par >= 0) {
            EXPECT_LE(sum, par) << "step " << step;
        }
        std::vector<State> moves;
        space.forEachMove(state, [&](const State& next, int, Side) { moves.push_back(next); });
        if (moves.empty()) break;
        state = moves[random() % moves.size()];
    }
}

TEST(StateTable, NumbersPositionsInOrderAndFindsThemAgainAcrossGrowth) {
    StateTable table(3);
    std::vector<State> states;
    for (std::uint64_t i = 0; i < 5000; ++i) {
        // Neighbouring words differ in a bit or two, as packed positions do.
        states.push_back({i, i >> 3, i % 7, 0, 0});
    }
    for (std::size_t i = 0; i < states.size(); ++i) {
        const auto [index, added] = table.insert(states[i]);
        EXPECT_TRUE(added);
        EXPECT_EQ(index, i);
    }
    EXPECT_EQ(table.size(), states.size());
    for (std::size_t i = 0; i < states.size(); ++i) {
        const auto [index, added] = table.insert(table.keyOf(states[i]));
        EXPECT_FALSE(added);
        EXPECT_EQ(index, i);
        EXPECT_EQ(table.at(static_cast<std::uint32_t>(i)), states[i]);
    }
    // Words past the stride are not part of a position.
    State longer = states[9];
    longer[4] = 99;
    EXPECT_EQ(table.insert(longer).first, 9u);
}

// Words of odd widths packed end to end (some across a 64-bit boundary) come
// back as they went in, through many rounds of growth in place.
TEST(StateTable, PacksNarrowWordsAndKeepsThemAcrossGrowth) {
    StateTable table(std::vector<int>{20, 50, 1, 48, 64});
    std::mt19937_64 random(5);
    std::vector<State> states;
    for (int i = 0; i < 40'000; ++i) {
        states.push_back({random() & 0xFFFFF, random() >> 14, random() & 1, random() >> 16,
                          static_cast<std::uint64_t>(i)});
    }
    for (std::size_t i = 0; i < states.size(); ++i) {
        ASSERT_EQ(table.insert(states[i]), std::make_pair(static_cast<std::uint32_t>(i), true));
    }
    for (std::size_t i = 0; i < states.size(); ++i) {
        ASSERT_EQ(table.insert(states[i]), std::make_pair(static_cast<std::uint32_t>(i), false));
        ASSERT_EQ(table.at(static_cast<std::uint32_t>(i)), states[i]);
    }
    // A word that differs only in its top used bit is another position.
    State top = states[0];
    top[1] ^= std::uint64_t{1} << 49;
    EXPECT_TRUE(table.insert(top).second);
}

// Growing in place puts back last the slots near the start and those whose
// probe would run past the end; those are rare in one table, so many tables
// of random positions are grown and every position is looked for again.
TEST(StateTable, GrowingInPlaceKeepsEveryPositionOfManyTables) {
    std::mt19937_64 random(17);
    for (int round = 0; round < 300; ++round) {
        StateTable table(1);
        std::vector<State> states(3000);
        for (State& state : states) state = {random(), 0, 0, 0, 0};
        for (const State& state : states) table.insert(state);
        ASSERT_EQ(table.size(), states.size());
        for (std::size_t i = 0; i < states.size(); ++i) {
            ASSERT_EQ(table.insert(states[i]), std::make_pair(static_cast<std::uint32_t>(i), false))
                << "round " << round;
        }
    }
}

TEST(ZeroedBlock, GrowsZeroedAndKeepsWhatItHolds) {
    ZeroedBlock block;
    std::size_t filled = 0;
    for (const std::size_t bytes : {std::size_t{64}, std::size_t{4096}, std::size_t{3} << 20,
                                    std::size_t{7} << 20, std::size_t{16} << 20}) {
        block.grow(bytes);
        ASSERT_GE(block.size(), bytes);
        auto* data = static_cast<unsigned char*>(block.data());
        for (std::size_t i = 0; i < filled; ++i) {
            ASSERT_EQ(data[i], static_cast<unsigned char>(i * 7 + 1)) << "byte " << i;
        }
        for (std::size_t i = filled; i < bytes; ++i) ASSERT_EQ(data[i], 0) << "byte " << i;
        for (std::size_t i = filled; i < bytes; ++i)
            data[i] = static_cast<unsigned char>(i * 7 + 1);
        filled = bytes;
    }
    // A block moved onto one that holds memory frees that memory (the leak
    // checker of the sanitizer build sees it otherwise) and leaves its source empty.
    ZeroedBlock moved;
    moved.grow(std::size_t{2} << 20);
    moved = std::move(block);
    EXPECT_EQ(moved.size(), filled);
    EXPECT_EQ(static_cast<unsigned char*>(moved.data())[filled - 1],
              static_cast<unsigned char>((filled - 1) * 7 + 1));
    EXPECT_EQ(block.size(), 0u);
    EXPECT_EQ(block.data(), nullptr);
}

TEST(Solver, AStopEndsTheSearchAsAGiveUp) {
    const Level level = levelOf(
        "size 6 8\nexit 5,7 up\nsnake 1 0,0 1,0 2,0 3,0\nsnake 2 0,2 1,2 2,2 3,2\n"
        "snake 3 0,4 1,4 2,4 3,4\nsnake 4 0,6 1,6 2,6 3,6\n");
    std::stop_source stop;
    stop.request_stop();
    const SolveResult stopped = Solver().solve(level, stop.get_token());
    EXPECT_EQ(stopped.outcome, SolveResult::Outcome::GaveUp);
    EXPECT_TRUE(stopped.steps.empty());
    EXPECT_TRUE(Solver().solve(level, std::stop_source().get_token()).solved());
}

// The corridor's two snakes alone are lost at once, while the whole position
// has a great many follow-ups.
TEST(HintSolver, APairThatCannotPassMakesThePositionLost) {
    const Level level = LevelReader::parse(support::corridorLevel, "corridor.level");
    std::size_t states = 0;
    EXPECT_TRUE(HintSolver::lostByGroup(level, states));
    EXPECT_LT(states, 100u);
    const SolveResult result = HintSolver(1000).solve(level);
    EXPECT_EQ(result.outcome, SolveResult::Outcome::Unsolvable);
    // The plain search runs out long before it has seen every position.
    EXPECT_EQ(Solver(1000).solve(level).outcome, SolveResult::Outcome::GaveUp);
}

// A group that needs more than the least group limit to be shown stuck: the
// frame's search runs out, the big search's groups, tried again with their
// share of its limit after its first try, show the position lost long before
// the whole search would end.
TEST(HintSolver, ABigSearchGivesItsGroupsRoomToShowALoss) {
    const Level level =
        LevelReader::parse(readTestData("lost-past-small-groups.level"), "lost.level");
    std::size_t states = 0;
    EXPECT_FALSE(HintSolver::lostByGroup(level, states));
    EXPECT_LE(states, 4 * HintSolver::groupStateLimit);
    states = 0;
    EXPECT_TRUE(HintSolver::lostByGroup(level, states, 62'500));
    EXPECT_EQ(HintSolver(60'000).solve(level).outcome, SolveResult::Outcome::GaveUp);
    const SolveResult big = HintSolver(4'000'000).solve(level);
    EXPECT_EQ(big.outcome, SolveResult::Outcome::Unsolvable);
    EXPECT_LT(big.states,
              4 * HintSolver::groupStateLimit + HintSolver::firstTryStateLimit + 4 * 62'500);
}

// A group that needs more than all the small groups' room together: the
// second round gives each group that ran out the room of the whole first.
TEST(HintSolver, TheSecondRoundOfGroupsHasRoomOfItsOwn) {
    const Level level =
        LevelReader::parse(readTestData("lost-past-a-small-round.level"), "lost.level");
    std::size_t states = 0;
    EXPECT_FALSE(HintSolver::lostByGroup(level, states, 4 * HintSolver::groupStateLimit));
    states = 0;
    EXPECT_TRUE(HintSolver::lostByGroup(level, states, 62'500));
    EXPECT_GT(states, 4 * HintSolver::groupStateLimit);
    const SolveResult big = HintSolver(4'000'000).solve(level);
    EXPECT_EQ(big.outcome, SolveResult::Outcome::Unsolvable);
}

TEST(HintSolver, GroupsOfAWinnableLevelAllGetOut) {
    const Level level = levelOf(
        "size 6 8\nexit 5,7 up\nsnake 1 0,0 1,0 2,0 3,0\nsnake 2 0,2 1,2 2,2 3,2\n"
        "snake 3 0,4 1,4 2,4 3,4\nsnake 4 0,6 1,6 2,6 3,6\n");
    std::size_t states = 0;
    EXPECT_FALSE(HintSolver::lostByGroup(level, states));
    EXPECT_GT(states, 0u);
    EXPECT_EQ(HintSolver(Solver::defaultStateLimit).solve(level).par, Solver().solve(level).par);
}

// From positions a player can reach in the pack, the first step the hints
// give leads to a position exactly one step nearer the end.
TEST(HintSolver, FirstStepIsOnAShortestSolutionFromPackPositions) {
    std::mt19937 random(11);
    int checked = 0;
    for (int number = 100; number <= 275; number += 7) {
        char name[32];
        std::snprintf(name, sizeof name, "/levels/%03d.level", number);
        const Level level = LevelReader::readFile(SNAKEGRID_SOURCE_DIR + std::string(name));
        const SearchSpace space(level);
        State state = space.start();
        const int steps = static_cast<int>(random() % 8);
        for (int step = 0; step < steps && !space.won(state); ++step) {
            std::vector<State> moves;
            space.forEachMove(state, [&](const State& next, int, Side) { moves.push_back(next); });
            if (moves.empty()) break;
            state = moves[random() % moves.size()];
        }
        const Level now = space.levelAt(level, state);
        const SolveResult hint = HintSolver(200'000).solve(now);
        if (!hint.solved() || hint.steps.empty()) continue;
        const SearchSpace nowSpace(now);
        State next{};
        nowSpace.forEachMove(nowSpace.start(), [&](const State& candidate, int snake, Side side) {
            if (snake == hint.steps[0].snake &&
                neighbour(nowSpace.headOf(nowSpace.start(), snake), side) == hint.steps[0].cell) {
                next = candidate;
            }
        });
        const SolveResult rest = Solver().solve(nowSpace.levelAt(now, next));
        ASSERT_TRUE(rest.solved()) << number;
        EXPECT_EQ(rest.par, hint.par - 1) << number;
        ++checked;
    }
    EXPECT_GT(checked, 10);
}

// A winnable position far past the hint search's room: searching for the
// fewest steps runs out; the search that looks on for any win finds one in a
// few hundred positions, said not to be shortest. A stop asked for first
// leaves it a give-up.
TEST(HintSolver, ASearchThatRunsOutLooksOnForAnyWin) {
    const Level level = LevelReader::parse(readTestData("won-past-the-search.level"), "won.level");
    EXPECT_EQ(HintSolver(60'000).solve(level).outcome, SolveResult::Outcome::GaveUp);
    const SolveResult anyWin = HintSolver(60'000, HintSolver::OutOfRoom::FindAnyWin).solve(level);
    ASSERT_TRUE(anyWin.solved());
    EXPECT_FALSE(anyWin.shortest);
    EXPECT_GE(anyWin.par, 59);
    EXPECT_TRUE(winsWith(level, anyWin.steps));
    EXPECT_GT(anyWin.states, 60'000u);
    EXPECT_LT(anyWin.states, 60'000u + HintSolver::anyWinStateLimit);
    std::stop_source stop;
    stop.request_stop();
    EXPECT_EQ(HintSolver(60'000, HintSolver::OutOfRoom::FindAnyWin)
                  .solve(level, stop.get_token())
                  .outcome,
              SolveResult::Outcome::GaveUp);
}

// The hint search with the pairs' estimate within 4,000,000 positions.
SolveResult pairedSearch(const Level& level, HintSolver::OutOfRoom outOfRoom) {
    return HintSolver(4'000'000, outOfRoom, HintSolver::Estimate::Pairs).solve(level);
}

// A pair whose own search runs out at the start no longer stops the search:
// it counts its snakes alone there and the shortest win is still found, in
// fewer positions than the snakes' own bounds need.
TEST(HintSolver, APairThatRunsOutLeavesTheSearchGoingOn) {
    const Level level = LevelReader::parse(readTestData("pair-runs-out.level"), "pair.level");
    const SolveResult plain = Solver().solve(level);
    ASSERT_TRUE(plain.solved());
    const SolveResult paired = pairedSearch(level, HintSolver::OutOfRoom::GiveUp);
    ASSERT_TRUE(paired.solved());
    EXPECT_TRUE(paired.shortest);
    EXPECT_EQ(paired.par, plain.par);
    EXPECT_TRUE(winsWith(level, paired.steps));
    EXPECT_LT(paired.states, plain.states);
}

// A pair set aside at the start, where it adds nothing, is taken back where
// it does: the search ends within its first try, where without that pair it
// walks more than five times as far.
TEST(HintSolver, APairSetAsideAtTheStartCountsWhereItAdds) {
    const Level level = LevelReader::parse(readTestData("pair-taken-back.level"), "pair.level");
    const SolveResult paired = pairedSearch(level, HintSolver::OutOfRoom::GiveUp);
    ASSERT_TRUE(paired.solved());
    EXPECT_TRUE(paired.shortest);
    EXPECT_TRUE(winsWith(level, paired.steps));
    EXPECT_LT(paired.states, HintSolver::firstTryStateLimit);
}

// Where a shortest win lies far past the first try, the quick search for any
// win follows it at once and finds one, said not to be shortest.
TEST(HintSolver, AFirstTryThatRunsOutHandsOnToAQuickSearchForAnyWin) {
    const Level level = LevelReader::parse(readTestData("quick-win-only.level"), "quick.level");
    const SolveResult quick = pairedSearch(level, HintSolver::OutOfRoom::FindAnyWin);
    ASSERT_TRUE(quick.solved());
    EXPECT_FALSE(quick.shortest);
    EXPECT_TRUE(winsWith(level, quick.steps));
    EXPECT_GT(quick.states, HintSolver::firstTryStateLimit);
    EXPECT_LT(quick.states, 4 * HintSolver::groupStateLimit + HintSolver::firstTryStateLimit +
                                HintSolver::quickWinStateLimit);
}

}  // namespace
}  // namespace levels
