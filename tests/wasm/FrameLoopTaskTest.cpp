// The wasm build's background task (engine/core/wasm/BackgroundTask.cpp),
// built natively into this program in place of the threaded one: the work
// waits for the frame loop's poll and runs whole there, once; a task dropped
// before its poll never runs it; in lockstep it lands on the frame that
// started it, as on the desktop.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/BackgroundTask.h"
#include "engine/core/BackgroundTasks.h"
#include "engine/core/Log.h"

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

}  // namespace
}  // namespace engine
