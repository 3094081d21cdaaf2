// Background tasks and the frame pacing: in lockstep a task's completion is
// delivered on the frame that started it however long its work takes; in
// real time it comes on a later frame, and past the lockstep bound a task is
// an error that no frame waits for again.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/core/BackgroundTask.h"
#include "engine/core/BackgroundTasks.h"
#include "engine/core/RuntimeSettings.h"
#include "support/LogLines.h"

namespace engine::test {
namespace {

using namespace std::chrono_literals;

// Starts a task of `work` length in its first tick and notes the frames on
// which it started it and on which its routine saw it done.
class Asker : public Component {
public:
    std::chrono::milliseconds work{0};
    long startedOnFrame = -1;
    long doneOnFrame = -1;

    void tick() override {
        if (startedOnFrame < 0) startRoutine(Ask());
    }
    Routine Ask() {
        startedOnFrame = runtime().frameCount();
        task_ = std::make_unique<BackgroundTask>(
            [length = work] { std::this_thread::sleep_for(length); });
        co_await waitUntil([this] { return task_->done(); });
        doneOnFrame = runtime().frameCount();
    }

private:
    std::unique_ptr<BackgroundTask> task_;
};

RuntimeSettings paced(bool lockstep, double boundSeconds = 30.0) {
    RuntimeSettings settings;
    settings.pacing.lockstep = lockstep;
    settings.pacing.taskBoundSeconds = boundSeconds;
    return settings;
}

class TaskTest : public EngineFixture {
protected:
    explicit TaskTest(RuntimeSettings settings) : EngineFixture(settings) {}

    // Frames from the task's start to its delivery, in a fresh test scene.
    long framesToAnswer(std::chrono::milliseconds work) {
        start([&](Scene& scene) {
            asker_ = &scene.createObject("Asker").addComponent<Asker>();
            asker_->work = work;
        });
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (asker_->doneOnFrame < 0 && std::chrono::steady_clock::now() < deadline) {
            step();
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_GE(asker_->doneOnFrame, 0) << "the task never came";
        startedOnFrame = asker_->startedOnFrame;
        return asker_->doneOnFrame - asker_->startedOnFrame;
    }

    std::size_t errorsLogged() { return logLinesAtLevel(runtime().log(), LogLevel::Error).size(); }

    long startedOnFrame = -1;

private:
    Asker* asker_ = nullptr;
};

class LockstepTaskTest : public TaskTest {
protected:
    LockstepTaskTest() : TaskTest(paced(true)) {}
};

class RealTimeTaskTest : public TaskTest {
protected:
    RealTimeTaskTest() : TaskTest(paced(false)) {}
};

class BoundedTaskTest : public TaskTest {
protected:
    BoundedTaskTest() : TaskTest(paced(true, 0.05)) {}
};

TEST_F(LockstepTaskTest, ASlowTaskLandsOnTheFrameOfAnInstantOne) {
    const long instant = framesToAnswer(0ms);
    EXPECT_EQ(framesToAnswer(200ms), instant);
    // Delivered by the poll of the frame that started it, after the ticks; a
    // routine's wait looks at it from the next frame on.
    EXPECT_EQ(instant, 1);
    EXPECT_EQ(errorsLogged(), 0u);
}

// A task answered one frame on came in the poll of the frame that started it,
// as in lockstep; in real time a slow one comes after that.
TEST_F(RealTimeTaskTest, ASlowTaskLandsOnALaterFrame) {
    EXPECT_GT(framesToAnswer(200ms), 1);
}

TEST_F(BoundedTaskTest, ATaskPastTheBoundIsAnErrorAndComesInRealTime) {
    EXPECT_GT(framesToAnswer(300ms), 1);
    EXPECT_EQ(runtime().log().frameOf(
                  "background task not done within 0.05 s: its result comes in real time"),
              startedOnFrame);
    EXPECT_EQ(errorsLogged(), 1u) << "no frame waits for it again";
}

// Dropping a task asks its work to stop: a long search ends at once instead
// of holding the frame loop until it is done.
TEST_F(RealTimeTaskTest, DroppingATaskStopsItsWork) {
    start([](Scene&) {});
    bool stopped = false;
    auto task = std::make_unique<BackgroundTask>([&stopped](std::stop_token stop) {
        const auto giveUp = std::chrono::steady_clock::now() + 10s;
        while (!stop.stop_requested() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(1ms);
        }
        stopped = stop.stop_requested();
    });
    step();
    EXPECT_FALSE(task->done());
    task.reset();
    EXPECT_TRUE(stopped);
    EXPECT_EQ(BackgroundTasks::onThisThread().inFlight(), 0u);
}

// On a worker thread work in slices is called on, with no deadline, until
// it says it is done.
TEST(WorkerSliceTest, WorkInSlicesRunsToItsEndWithNoDeadline) {
    std::vector<bool> unbounded;
    {
        BackgroundTask task(BackgroundTask::Slice([&unbounded](StopToken, Deadline deadline) {
            unbounded.push_back(deadline == noDeadline);
            return unbounded.size() == 3;
        }));
    }
    EXPECT_EQ(unbounded, (std::vector<bool>{true, true, true}));
}

}  // namespace
}  // namespace engine::test
