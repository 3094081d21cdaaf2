// The wasm build's background task (engine/core/wasm/BackgroundTask.cpp),
// built natively into this program in place of the threaded one: the work
// waits for the frame loop's poll and runs whole there, once; a task dropped
// before its poll never runs it; in lockstep it lands on the frame that
// started it, as on the desktop. Work in slices gets one slice a poll, each
// within its budget, and ends with a whole run's result; in lockstep it runs
// to its end within the frame that started it.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/BackgroundTask.h"
#include "engine/core/BackgroundTasks.h"
#include "engine/core/Log.h"
#include "levels/HintSearch.h"
#include "levels/HintSolver.h"
#include "levels/LevelReader.h"
#include "support/TestData.h"

namespace engine {
namespace {

TEST(FrameLoopTaskTest, TheWorkRunsWholeAtThePollOnce) {
    std::vector<int> ran;
    BackgroundTask first([&ran] { ran.push_back(1); });
    BackgroundTask second(
        [&ran](StopToken stop) { ran.push_back(stop.stop_requested() ? -2 : 2); });
    EXPECT_TRUE(ran.empty());
    EXPECT_FALSE(first.done());
    EXPECT_EQ(BackgroundTasks::onThisThread().inFlight(), 2u);
    BackgroundTasks::onThisThread().poll();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_TRUE(first.done());
    EXPECT_TRUE(second.done());
    EXPECT_EQ(BackgroundTasks::onThisThread().inFlight(), 0u);
    BackgroundTasks::onThisThread().poll();
    EXPECT_EQ(ran.size(), 2u);
}

TEST(FrameLoopTaskTest, ATaskDroppedBeforeItsPollNeverRuns) {
    int runs = 0;
    auto task = std::make_unique<BackgroundTask>([&runs] { ++runs; });
    task.reset();
    EXPECT_EQ(BackgroundTasks::onThisThread().inFlight(), 0u);
    BackgroundTasks::onThisThread().poll();
    EXPECT_EQ(runs, 0);
}

TEST(FrameLoopTaskTest, LockstepDeliversOnTheStartingFrameWithoutAnError) {
    Log log;
    log.setKeepLines(true);
    int runs = 0;
    BackgroundTask task([&runs] { ++runs; });
    BackgroundTasks::onThisThread().finishAll(0.0, log);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(task.done());
    EXPECT_TRUE(log.lines().empty());
}

// Work of `slices` calls, noting the room each call was given.
BackgroundTask::Slice countedSlices(int slices, std::vector<double>& room) {
    return [slices, &room](StopToken, Deadline deadline) {
        room.push_back(
            std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count());
        return static_cast<int>(room.size()) == slices;
    };
}

TEST(FrameLoopTaskTest, WorkInSlicesGetsOneSliceAPollWithinItsBudget) {
    std::vector<double> room;
    BackgroundTask task(countedSlices(4, room));
    for (int poll = 1; poll <= 3; ++poll) {
        BackgroundTasks::onThisThread().poll();
        EXPECT_EQ(room.size(), static_cast<std::size_t>(poll));
        EXPECT_FALSE(task.done());
    }
    BackgroundTasks::onThisThread().poll();
    EXPECT_TRUE(task.done());
    ASSERT_EQ(room.size(), 4u);
    for (const double seconds : room) EXPECT_LE(seconds, BackgroundTask::sliceSeconds);
    BackgroundTasks::onThisThread().poll();
    EXPECT_EQ(room.size(), 4u);
}

TEST(FrameLoopTaskTest, LockstepRunsWorkInSlicesToItsEndOnTheStartingFrame) {
    Log log;
    log.setKeepLines(true);
    std::vector<double> room;
    BackgroundTask task(countedSlices(3, room));
    BackgroundTasks::onThisThread().finishAll(0.0, log);
    EXPECT_EQ(room.size(), 3u);
    EXPECT_TRUE(task.done());
    EXPECT_TRUE(log.lines().empty());
}

// The hint search far past the frame's room, as hints run it: many polls,
// then the whole search's result.
TEST(FrameLoopTaskTest, AHintSearchInSlicesFindsTheWholeSearchsHint) {
    const levels::Level level = levels::LevelReader::parse(
        readTestData("won-past-the-search.level"), "won-past-the-search.level");
    const levels::HintSolver solver(60'000, levels::HintSolver::OutOfRoom::FindAnyWin);
    const levels::SolveResult whole = solver.solve(level);
    auto search = std::make_shared<levels::HintSearch>(solver, level);
    auto found = std::make_shared<levels::SolveResult>();
    BackgroundTask task(BackgroundTask::Slice([search, found](StopToken, Deadline deadline) {
        std::optional<levels::SolveResult> result = search->resume(deadline);
        if (result) *found = std::move(*result);
        return result.has_value();
    }));
    int polls = 0;
    for (; !task.done(); ++polls) BackgroundTasks::onThisThread().poll();
    EXPECT_GT(polls, 1);
    EXPECT_EQ(found->outcome, whole.outcome);
    EXPECT_EQ(found->steps, whole.steps);
    EXPECT_EQ(found->states, whole.states);
    EXPECT_EQ(found->shortest, whole.shortest);
}

}  // namespace
}  // namespace engine
