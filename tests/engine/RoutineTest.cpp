// Timed routines on components: the first step inside the starting call,
// waits counted in scaled game time, and the routine's life tied to its object.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace engine::test {
namespace {

using Calls = std::vector<std::string>;

// Sets a flag when the routine's frame is freed, whether it finished or not.
struct FreedFlag {
    std::shared_ptr<bool> freed;
    // Dereferences without a check, so the pointer must not be null. A copy of the struct would
    // set the flag as soon as the copy died.
    ~FreedFlag() { *freed = true; }
};

class RoutineProbe : public ProbeComponent {
public:
    using ProbeComponent::ProbeComponent;

    Routine waitThenMark(double seconds) {
        record("begin");
        co_await waitSeconds(seconds);
        record("end");
    }
    // The pointer is taken by value because parameters are moved into the coroutine's frame; a
    // reference could dangle after the first suspension. The flag is a local of that frame, so it
    // is destroyed both when the body ends and when a suspended frame is discarded.
    Routine waitTracked(double seconds, std::shared_ptr<bool> freed) {
        const FreedFlag flag{std::move(freed)};
        record("begin");
        co_await waitSeconds(seconds);
        record("end");
    }
    Routine frameByFrame() {
        record("first");
        co_await nextFrame();
        record("second");
        co_await nextFrame();
        record("third");
    }
    Routine waitFor(std::function<bool()> ready) {
        record("begin");
        co_await waitUntil(std::move(ready));
        record("end");
    }
    Routine stopEverythingAfter(double seconds) {
        co_await waitSeconds(seconds);
        record("stopping");
        // Stopping does not cut off the running step: the code goes on to the next co_await, so
        // "stopped" is recorded, and only the resumption after it never comes.
        stopAllRoutines();
        record("stopped");
        co_await nextFrame();
        record("resumed after stop");
    }
    Routine startAnotherLater() {
        co_await nextFrame();
        record("outer");
        // The inner routine runs up to its own wait within this call, which puts its "begin"
        // between "outer" and "outer done".
        startRoutine(waitThenMark(1.0 / 60.0));
        record("outer done");
    }
};

class Routines : public EngineFixture {
protected:
    // A scene of one routine probe; `onFrameOne` runs in its tick of frame 1.
    RoutineProbe& startWithProbe(std::function<void(RoutineProbe&)> onFrameOne) {
        RoutineProbe* probe = nullptr;
        start([&](Scene& scene) {
            probe = &scene.createObject("P").addComponent<RoutineProbe>("P", calls);
        });
        // onFrameOne is captured by copy, as the parameter is gone once this function returns and
        // the reaction runs in later steps. It fires on every tick, so the frame check keeps the
        // action to a single run.
        probe->on("tick", [this, probe, onFrameOne] {
            if (runtime().frameCount() == 1) onFrameOne(*probe);
        });
        return *probe;
    }
};

TEST_F(Routines, FirstStepRunsInsideTheStartingCall) {
    startWithProbe([](RoutineProbe& probe) { probe.startRoutine(probe.waitThenMark(0.5)); });
    // 0.5 s is 30 frames at 60 per second; started on frame 1, the wait ends on frame 31, the last
    // one stepped here.
    step(31);

    EXPECT_EQ(callsOf("P", 1), (Calls{"tick", "begin", "lateTick"}));
    // Resumed after the frame's ticks and before its late ticks.
    EXPECT_EQ(callsOf("P", 31), (Calls{"tick", "end", "lateTick"}));
}

TEST_F(Routines, WaitOfTSecondsResumesRoundTTimesSixtyFramesLater) {
    // Values such as 0.1 and 1/60 are not exact in binary, so summed frame times may fall just
    // short of or beyond the wait; the table pins the exact frame for short and long waits alike.
    const struct {
        double seconds;
        long frames;
    } cases[] = {{1.0 / 60.0, 1}, {0.1, 6},  {0.2, 12},  {0.35, 21},
                 {0.5, 30},       {1.0, 60}, {2.0, 120}, {4.0, 240}};
    std::vector<RoutineProbe*> probes;
    start([&](Scene& scene) {
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const std::string name = "P" + std::to_string(i);
            probes.push_back(&scene.createObject(name).addComponent<RoutineProbe>(name, calls));
        }
    });
    for (std::size_t i = 0; i < probes.size(); ++i) {
        RoutineProbe* probe = probes[i];
        const double seconds = cases[i].seconds;
        probe->on("tick", [this, probe, seconds] {
            if (runtime().frameCount() == 1) probe->startRoutine(probe->waitThenMark(seconds));
        });
    }
    // The longest wait ends on frame 1 + 240 = 241, within these steps.
    step(250);

    for (std::size_t i = 0; i < probes.size(); ++i) {
        EXPECT_EQ(framesOf(probes[i]->name(), "end"), (std::vector<long>{1 + cases[i].frames}))
            << cases[i].seconds << " s";
    }
}

TEST_F(Routines, ZeroWaitAndNextFrameResumeOnTheFollowingFrame) {
    startWithProbe([](RoutineProbe& probe) {
        probe.startRoutine(probe.waitThenMark(0.0));
        probe.startRoutine(probe.frameByFrame());
    });
    step(4);

    // Even a wait of 0 suspends once, unlike waitUntil with a condition that already holds.
    EXPECT_EQ(firstFrameOf("P", "end"), 2);
    EXPECT_EQ(firstFrameOf("P", "first"), 1);
    EXPECT_EQ(firstFrameOf("P", "second"), 2);
    EXPECT_EQ(firstFrameOf("P", "third"), 3);
}

// The frames are 30 divided by the scale: at 0.25 the half second takes 120 frames and ends on
// frame 121, which the 130 steps cover.
struct ScaleCase {
    float timeScale;
    long frames;
};

class RoutineTimeScale : public Routines, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(RoutineTimeScale, WaitCountsScaledTime) {
    startWithProbe([](RoutineProbe& probe) { probe.startRoutine(probe.waitThenMark(0.5)); });
    runtime().setTimeScale(GetParam().timeScale);
    step(130);

    EXPECT_EQ(firstFrameOf("P", "end"), 1 + GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(Scales, RoutineTimeScale,
                         ::testing::Values(ScaleCase{1.0f, 30}, ScaleCase{0.5f, 60},
                                           ScaleCase{2.0f, 15}, ScaleCase{0.25f, 120}));

TEST_F(Routines, TimeScaleZeroStopsTheWaitUntilTimeRunsAgain) {
    startWithProbe([](RoutineProbe& probe) { probe.startRoutine(probe.waitThenMark(0.5)); });
    step(10);
    runtime().setTimeScale(0.0f);
    step(100);
    EXPECT_EQ(countOf("P", "end"), 0);

    runtime().setTimeScale(1.0f);
    step(30);
    // Frames 2 to 10 count 9 of the 30 frames and the 100 frozen ones count none, so 21 remain
    // after frame 110: 110 + 21 = 131.
    EXPECT_EQ(firstFrameOf("P", "end"), 131);
}

TEST_F(Routines, WaitUntilResumesOnTheFirstFrameTheConditionHolds) {
    bool ready = false;
    startWithProbe([&ready](RoutineProbe& probe) {
        probe.startRoutine(probe.waitFor([&ready] { return ready; }));
    });
    step(5);
    EXPECT_EQ(countOf("P", "end"), 0);

    // Set between frames 5 and 6, so frame 6 is the first whose check can see it. The exact list
    // below also shows that the routine resumes only once.
    ready = true;
    step(2);
    EXPECT_EQ(framesOf("P", "end"), (std::vector<long>{6}));
}

TEST_F(Routines, WaitUntilAlreadyTrueDoesNotSuspend) {
    startWithProbe(
        [](RoutineProbe& probe) { probe.startRoutine(probe.waitFor([] { return true; })); });
    step();

    // "end" precedes "lateTick" because the whole routine ran inside the starting call in tick.
    EXPECT_EQ(callsOf("P", 1), (Calls{"tick", "begin", "end", "lateTick"}));
    EXPECT_EQ(calls.size(), callsOf("P").size());
}

TEST_F(Routines, KeepRunningWhileTheirObjectIsInactive) {
    RoutineProbe& probe =
        startWithProbe([](RoutineProbe& probe) { probe.startRoutine(probe.waitThenMark(0.5)); });
    step(5);
    probe.object().setActive(false);
    step(30);

    // The wait ends on its usual frame, 1 + 30, while the tick count stays at 6 over 35 steps, so
    // only ticking stops with the object.
    EXPECT_EQ(framesOf("P", "end"), (std::vector<long>{31}));
    EXPECT_EQ(countOf("P", "tick"), 6);
}

TEST_F(Routines, EndAndAreFreedWhenTheirObjectIsDestroyed) {
    auto freed = std::make_shared<bool>(false);
    RoutineProbe& probe = startWithProbe(
        [freed](RoutineProbe& probe) { probe.startRoutine(probe.waitTracked(0.5, freed)); });
    step(10);
    EXPECT_FALSE(*freed);
    // The probe reference must not be used after the step that follows. Freeing is checked apart
    // from silence: the last 60 steps pass frame 31, when the wait would have ended.
    scene().destroy(probe.object());
    step();
    EXPECT_TRUE(*freed);

    step(60);
    EXPECT_EQ(countOf("P", "end"), 0);
}

TEST_F(Routines, DestroyedInTheFrameTheyAreDueTheyDoNotResume) {
    RoutineProbe& probe =
        startWithProbe([](RoutineProbe& probe) { probe.startRoutine(probe.waitThenMark(0.5)); });
    // Frame 31 is the due frame, and routines resume after the ticks, so destroying the object in
    // its tick comes just before the resumption.
    probe.on("tick", [&probe, this] {
        if (runtime().frameCount() == 31) scene().destroyNow(probe.object());
    });
    step(40);

    EXPECT_EQ(countOf("P", "end"), 0);
}

TEST_F(Routines, StopAllFromInsideARoutineEndsEveryRoutineOfTheComponent) {
    RoutineProbe& probe = startWithProbe([](RoutineProbe& probe) {
        probe.startRoutine(probe.stopEverythingAfter(0.1));
        probe.startRoutine(probe.waitThenMark(0.2));
    });
    step(20);

    // 0.1 s is 6 frames, hence frame 7. The other routine would have ended on frame 1 + 12 = 13,
    // well within the 20 steps.
    EXPECT_EQ(firstFrameOf("P", "stopping"), 7);
    EXPECT_EQ(firstFrameOf("P", "stopped"), 7);
    EXPECT_EQ(countOf("P", "resumed after stop"), 0);
    EXPECT_EQ(countOf("P", "end"), 0);
    EXPECT_EQ(probe.runningRoutines(), 0u);
}

TEST_F(Routines, RoutineStartedByARoutineRunsItsFirstStepAtOnce) {
    startWithProbe([](RoutineProbe& probe) { probe.startRoutine(probe.startAnotherLater()); });
    step(4);

    EXPECT_EQ(callsOf("P", 2), (Calls{"tick", "outer", "begin", "outer done", "lateTick"}));
    // Started on frame 2 with a wait of one frame, so it ends on frame 3.
    EXPECT_EQ(framesOf("P", "end"), (std::vector<long>{3}));
}

TEST_F(Routines, SeveralRoutinesOnOneComponentWaitIndependently) {
    RoutineProbe& probe = startWithProbe([](RoutineProbe& probe) {
        probe.startRoutine(probe.waitThenMark(0.5));
        probe.startRoutine(probe.waitThenMark(0.1));
        probe.startRoutine(probe.waitThenMark(0.5));
    });
    step(2);
    EXPECT_EQ(probe.runningRoutines(), 3u);
    step(40);

    // The second routine ends first although it was started between the others: 1 + 6 = 7 against
    // 1 + 30 = 31 for both long ones. Finished routines also leave the running count.
    EXPECT_EQ(framesOf("P", "end"), (std::vector<long>{7, 31, 31}));
    EXPECT_EQ(probe.runningRoutines(), 0u);
}

}  // namespace
}  // namespace engine::test
