// A hint search run in slices, each handing back at once, ends with the very
// result the whole search gives (outcome, steps, par, states, shortest): the
// positions it took keep their order across slices, groups and phases.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "levels/HintSearch.h"
#include "levels/HintSolver.h"
#include "levels/LevelReader.h"
#include "levels/Solver.h"
#include "levels/SolverRun.h"
#include "support/TestData.h"

namespace levels {
namespace {

struct SlicedCase {
    const char* name;
    const char* file;
    std::size_t stateLimit;
    HintSolver::OutOfRoom outOfRoom;
    HintSolver::Estimate estimate;
    // Slices the sliced run needs at least: a big search hands back often.
    int minSlices;
};

class SlicedHintSearch : public testing::TestWithParam<SlicedCase> {};

TEST_P(SlicedHintSearch, GivesTheWholeRunsResult) {
    const SlicedCase& test = GetParam();
    const Level level = LevelReader::parse(readTestData(test.file), test.file);
    const HintSolver solver(test.stateLimit, test.outOfRoom, test.estimate);
    const SolveResult whole = solver.solve(level);
    HintSearch search(solver, level);
    std::optional<SolveResult> sliced;
    int slices = 0;
    // A deadline long past: every slice ends at its first look.
    for (; !sliced; ++slices) sliced = search.resume(engine::Deadline{});
    EXPECT_GE(slices, test.minSlices);
    EXPECT_EQ(sliced->outcome, whole.outcome);
    EXPECT_EQ(sliced->steps, whole.steps);
    EXPECT_EQ(sliced->par, whole.par);
    EXPECT_EQ(sliced->states, whole.states);
    EXPECT_EQ(sliced->shortest, whole.shortest);
    // A deadline far off is never reached: one call does it all.
    HintSearch unhurried(solver, level);
    const std::optional<SolveResult> once =
        unhurried.resume(std::chrono::steady_clock::now() + std::chrono::hours(1));
    ASSERT_TRUE(once.has_value());
    EXPECT_EQ(once->steps, whole.steps);
    EXPECT_EQ(once->states, whole.states);
}

using OutOfRoom = HintSolver::OutOfRoom;
using Estimate = HintSolver::Estimate;

const SlicedCase slicedCases[] = {
    {"BeyondTheFrameAsHintsSearchIt", "beyond-the-frame.level", 4'000'000, OutOfRoom::FindAnyWin,
     Estimate::Pairs, 10},
    {"BeyondTheFrameWithinTheFrame", "beyond-the-frame.level", 60'000, OutOfRoom::GiveUp,
     Estimate::OwnSteps, 10},
    {"WonPastTheSearchAnyWin", "won-past-the-search.level", 60'000, OutOfRoom::FindAnyWin,
     Estimate::OwnSteps, 20},
    {"WonPastTheSearchWithPairs", "won-past-the-search.level", 60'000, OutOfRoom::FindAnyWin,
     Estimate::Pairs, 10},
    {"LostPastSmallGroups", "lost-past-small-groups.level", 4'000'000, OutOfRoom::GiveUp,
     Estimate::OwnSteps, 2},
    {"TwoSnakes", "two-snakes.level", 60'000, OutOfRoom::GiveUp, Estimate::OwnSteps, 1},
    {"LongPar", "long-par-level.level", 200'000, OutOfRoom::FindAnyWin, Estimate::Pairs, 2},
    {"QuickWinOnly", "quick-win-only.level", 4'000'000, OutOfRoom::FindAnyWin, Estimate::Pairs, 10},
    {"PairRunsOut", "pair-runs-out.level", 4'000'000, OutOfRoom::GiveUp, Estimate::Pairs, 2},
};

INSTANTIATE_TEST_SUITE_P(Positions, SlicedHintSearch, testing::ValuesIn(slicedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The par's search of a level beyond the frame's budget, as the play bar runs
// it where there are no threads: in slices, to the whole search's result.
TEST(SlicedParSearch, GivesTheWholeRunsResult) {
    const Level level = LevelReader::parse(readTestData("beyond-the-frame.level"), "beyond");
    const SolveResult whole = Solver().solve(level);
    SolverRun run(level, Solver::defaultStateLimit, 1, {}, nullptr);
    std::optional<SolveResult> sliced;
    int slices = 0;
    for (; !sliced; ++slices) sliced = run.resume(engine::Deadline{});
    EXPECT_GE(slices, 10);
    EXPECT_EQ(sliced->outcome, whole.outcome);
    EXPECT_EQ(sliced->par, whole.par);
    EXPECT_EQ(sliced->steps, whole.steps);
    EXPECT_EQ(sliced->states, whole.states);
}

}  // namespace
}  // namespace levels
