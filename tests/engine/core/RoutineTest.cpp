// Timed routines on components: the first step inside the starting call,
// waits counted in scaled game time, and the routine's life tied to its object.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"

namespace engine::test {
namespace {

using Calls = std::vector<std::string>;

// Sets a flag when the routine's frame is freed, whether it finished or not.
struct FreedFlag {
    // Must not be null, since the destructor writes through it without a test. A copy would set
    // the flag at its own end, so the flag is built in place.
    std::shared_ptr<bool> freed;
    ~FreedFlag() { *freed = true; }
};

// Routines for the tests to start. They record their steps under the probe's name, so the call
// lists show in which frame, and between which lifecycle calls, a step ran.
class RoutineProbe : public ProbeComponent {
public:
    using ProbeComponent::ProbeComponent;

    Routine waitThenMark(double seconds) {
        record("begin");
        co_await waitSeconds(seconds);
        record("end");
    }
    Routine waitTracked(double seconds, std::shared_ptr<bool> freed) {
        // A local of the routine lives in its frame: it is destroyed when the body ends or when
        // the suspended frame is thrown away. It does not exist until the body has started, so a
        // routine that never ran leaves the flag false.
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
    // The condition is taken by value, so it lives in the routine's frame and not in the caller's,
    // which may have returned before the next check.
    Routine waitFor(std::function<bool()> ready) {
        record("begin");
        co_await waitUntil(std::move(ready));
        record("end");
    }
    Routine stopEverythingAfter(double seconds) {
        co_await waitSeconds(seconds);
        record("stopping");
        // Called while this routine is itself running: the body carries on to its next wait, and
        // the test expects it never to come back from there.
        stopAllRoutines();
        record("stopped");
        co_await nextFrame();
        record("resumed after stop");
    }
    Routine throwAfter(double seconds) {
        co_await waitSeconds(seconds);
        record("throwing");
        throw std::runtime_error("the board is gone");
    }
    Routine throwAtOnce() {
        record("throwing");
        throw std::runtime_error("no level");
        // Never reached, but it makes the function a coroutine. Without it the call would throw
        // std::runtime_error itself, before startRoutine had a routine to run.
        co_return;
    }
    Routine startAnotherLater() {
        co_await nextFrame();
        record("outer");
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
        // Hooked after start(), which has already played the scene's frame 0, so a following
        // step(n) plays frames 1 to n. The callback is copied into the hook because it is used
        // after this function has returned.
        probe->on("tick", [this, probe, onFrameOne] {
            if (runtime().frameCount() == 1) onFrameOne(*probe);
        });
        return *probe;
    }
};

TEST_F(Routines, FirstStepRunsInsideTheStartingCall) {
    startWithProbe([](RoutineProbe& probe) { probe.startRoutine(probe.waitThenMark(0.5)); });
    // 0.5 s is 30 frames at 60 a second, so a wait begun on frame 1 ends on frame 31, the last one
    // stepped.
    step(31);

    EXPECT_EQ(callsOf("P", 1), (Calls{"tick", "begin", "lateTick"}));
    // Resumed after the frame's ticks and before its late ticks.
    EXPECT_EQ(callsOf("P", 31), (Calls{"tick", "end", "lateTick"}));
}

// The count starts from the frame after the starting one: 0.35 s is 21 frames, so that probe ends
// on frame 22. A probe for each row keeps the calls apart by name.
TEST_F(Routines, WaitOfTSecondsResumesRoundTTimesSixtyFramesLater) {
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
    step(250);

    for (std::size_t i = 0; i < probes.size(); ++i) {
        EXPECT_EQ(framesOf(probes[i]->name(), "end"), (std::vector<long>{1 + cases[i].frames}))
            << cases[i].seconds << " s";
    }
}

// A wait of zero still gives up the rest of the frame: begun on frame 1, it ends on frame 2 and
// not within the starting call.
TEST_F(Routines, ZeroWaitAndNextFrameResumeOnTheFollowingFrame) {
    startWithProbe([](RoutineProbe& probe) {
        probe.startRoutine(probe.waitThenMark(0.0));
        probe.startRoutine(probe.frameByFrame());
    });
    step(4);

    EXPECT_EQ(firstFrameOf("P", "end"), 2);
    EXPECT_EQ(firstFrameOf("P", "first"), 1);
    EXPECT_EQ(firstFrameOf("P", "second"), 2);
    EXPECT_EQ(firstFrameOf("P", "third"), 3);
}

// frames is 0.5 s * 60 / timeScale: at 2.0 the wait takes 15 frames, at 0.25 it takes 120.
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
    // By frame 10 the wait had used 9 of its 30 frames, and frames 11 to 110 add nothing; the 21
    // still owed end on frame 131.
    EXPECT_EQ(firstFrameOf("P", "end"), 131);
}

TEST_F(Routines, WaitUntilResumesOnTheFirstFrameTheConditionHolds) {
    bool ready = false;
    startWithProbe([&ready](RoutineProbe& probe) {
        probe.startRoutine(probe.waitFor([&ready] { return ready; }));
    });
    step(5);
    EXPECT_EQ(countOf("P", "end"), 0);

    // Set between frames 5 and 6, so the check on frame 6 is the first to see it; the second step
    // shows that the routine ends once.
    ready = true;
    step(2);
    EXPECT_EQ(framesOf("P", "end"), (std::vector<long>{6}));
}

TEST_F(Routines, WaitUntilAlreadyTrueDoesNotSuspend) {
    startWithProbe(
        [](RoutineProbe& probe) { probe.startRoutine(probe.waitFor([] { return true; })); });
    step();

    EXPECT_EQ(callsOf("P", 1), (Calls{"tick", "begin", "end", "lateTick"}));
    EXPECT_EQ(calls.size(), callsOf("P").size());
}

TEST_F(Routines, KeepRunningWhileTheirObjectIsInactive) {
    RoutineProbe& probe =
        startWithProbe([](RoutineProbe& probe) { probe.startRoutine(probe.waitThenMark(0.5)); });
    step(5);
    probe.object().setActive(false);
    step(30);

    EXPECT_EQ(framesOf("P", "end"), (std::vector<long>{31}));
    // The six ticks are those of frames 0 to 5. The object is switched off before frame 6, yet the
    // wait runs on to frame 31.
    EXPECT_EQ(countOf("P", "tick"), 6);
}

TEST_F(Routines, EndAndAreFreedWhenTheirObjectIsDestroyed) {
    auto freed = std::make_shared<bool>(false);
    RoutineProbe& probe = startWithProbe(
        [freed](RoutineProbe& probe) { probe.startRoutine(probe.waitTracked(0.5, freed)); });
    step(10);
    EXPECT_FALSE(*freed);
    scene().destroy(probe.object());
    // destroy() is given a frame to take effect before the flag is read. The 60 frames after it go
    // past frame 31, when the wait would have ended.
    step();
    EXPECT_TRUE(*freed);

    step(60);
    EXPECT_EQ(countOf("P", "end"), 0);
}

TEST_F(Routines, DestroyedInTheFrameTheyAreDueTheyDoNotResume) {
    RoutineProbe& probe =
        startWithProbe([](RoutineProbe& probe) { probe.startRoutine(probe.waitThenMark(0.5)); });
    probe.on("tick", [&probe, this] {
        // Routines resume after the frame's ticks, so the object is gone before a resume due on
        // frame 31. destroyNow is used so that it goes within the tick itself.
        if (runtime().frameCount() == 31) scene().destroyNow(probe.object());
    });
    step(40);

    EXPECT_EQ(countOf("P", "end"), 0);
}

TEST_F(Routines, StopAllFromInsideARoutineEndsEveryRoutineOfTheComponent) {
    RoutineProbe& probe = startWithProbe([](RoutineProbe& probe) {
        // Due on frame 7, ahead of the other routine's frame 13, so that one is still waiting when
        // everything is stopped.
        probe.startRoutine(probe.stopEverythingAfter(0.1));
        probe.startRoutine(probe.waitThenMark(0.2));
    });
    step(20);

    EXPECT_EQ(firstFrameOf("P", "stopping"), 7);
    EXPECT_EQ(firstFrameOf("P", "stopped"), 7);
    EXPECT_EQ(countOf("P", "resumed after stop"), 0);
    EXPECT_EQ(countOf("P", "end"), 0);
    EXPECT_EQ(probe.runningRoutines(), 0u);
}

TEST_F(Routines, RoutineStartedByARoutineRunsItsFirstStepAtOnce) {
    startWithProbe([](RoutineProbe& probe) { probe.startRoutine(probe.startAnotherLater()); });
    step(4);

    // The inner routine's begin falls between the outer one's two marks, since its first step runs
    // within startRoutine. Its wait of one frame then ends on frame 3.
    EXPECT_EQ(callsOf("P", 2), (Calls{"tick", "outer", "begin", "outer done", "lateTick"}));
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

    EXPECT_EQ(framesOf("P", "end"), (std::vector<long>{7, 31, 31}));
    EXPECT_EQ(probe.runningRoutines(), 0u);
}

TEST_F(Routines, ARoutineOfAnotherComponentIsRefused) {
    auto freed = std::make_shared<bool>(false);
    RoutineProbe* owner = nullptr;
    RoutineProbe* other = nullptr;
    start([&](Scene& scene) {
        owner = &scene.createObject("P").addComponent<RoutineProbe>("P", calls);
        other = &scene.createObject("Q").addComponent<RoutineProbe>("Q", calls);
    });
    try {
        other->startRoutine(owner->waitTracked(0.1, freed));
        FAIL() << "the routine was taken";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(),
                     "Probe on Q refused a routine of Probe on P: start it on its own component");
    }
    // Refusing must also free the frame; otherwise the suspended routine would be leaked together
    // with the locals it holds.
    EXPECT_TRUE(*freed);
    EXPECT_EQ(other->runningRoutines(), 0u);
    step(10);
    EXPECT_EQ(countOf("P", "end"), 0);
}

// What a handle answers, and whether the routine reaches its end, when the
// routine (started on frame 1, due on frame 7) meets each of these in the
// tick of frame `at`, counted from the scene's first frame.
TEST_F(Routines, HandleStopsTheRoutineAndTellsWhenItIsDone) {
    using Action = std::function<void(RoutineProbe&, RoutineHandle&)>;
    const Action nothing = [](RoutineProbe&, RoutineHandle&) {};
    const Action stop = [](RoutineProbe&, RoutineHandle& handle) { handle.stop(); };
    const struct {
        const char* what;
        long at;
        Action action;
        bool doneThen;
        int ends;
    } cases[] = {
        {"left alone, not yet due", 5, nothing, false, 1},
        {"left alone, finished", 8, nothing, true, 1},
        {"stopped while it waits", 3, stop, true, 0},
        {"stopped in the frame it is due", 7, stop, true, 0},
        {"stopped after it finished", 9, stop, true, 1},
        {"stopped twice", 3,
         [](RoutineProbe&, RoutineHandle& handle) {
             handle.stop();
             handle.stop();
         },
         true, 0},
        {"all routines of the component stopped", 3,
         [](RoutineProbe& probe, RoutineHandle&) { probe.stopAllRoutines(); }, true, 0},
        {"its object destroyed", 3,
         [this](RoutineProbe& probe, RoutineHandle&) { scene().destroy(probe.object()); }, true, 0},
    };
    for (const auto& row : cases) {
        calls.clear();
        auto freed = std::make_shared<bool>(false);
        RoutineHandle handle;
        RoutineProbe& probe = startWithProbe([](RoutineProbe&) {});
        // start() has played one frame of the new scene and frameCount() now gives the next one,
        // so one less is the scene's own frame 0. Rows after the first begin at a higher count.
        const long first = runtime().frameCount() - 1;
        probe.on("tick", [&, first, row] {
            const long frame = runtime().frameCount() - first;
            if (frame == 1) handle = probe.startRoutine(probe.waitTracked(0.1, freed));
            // Runs in the tick, ahead of the frame's resumes: a stop on frame 7 therefore beats
            // the routine that is due there, and that row expects no end.
            if (frame == row.at) row.action(probe, handle);
        });
        step(row.at);
        EXPECT_EQ(handle.done(), row.doneThen) << row.what;
        EXPECT_EQ(*freed, row.doneThen) << row.what;
        step(10 - row.at);
        EXPECT_EQ(countOf("P", "end"), row.ends) << row.what;
        EXPECT_TRUE(handle.done()) << row.what;
    }
}

TEST_F(Routines, HandleOfARoutineThatEndsInItsFirstStepIsDone) {
    RoutineHandle handle;
    startWithProbe([&handle](RoutineProbe& probe) {
        // The handle comes back after the routine has already ended, as a condition that holds at
        // once never suspends it.
        handle = probe.startRoutine(probe.waitFor([] { return true; }));
    });
    step();
    EXPECT_TRUE(handle.done());
    EXPECT_TRUE(RoutineHandle().done());
}

TEST_F(Routines, AnExceptionInsideARoutineComesOutOfTheFrameNamingItsComponent) {
    RoutineProbe& probe = startWithProbe([](RoutineProbe& probe) {
        probe.startRoutine(probe.throwAfter(0.1));
        probe.startRoutine(probe.waitThenMark(0.1));
    });
    step(6);
    try {
        step();
        FAIL() << "the frame went on";
    } catch (const RoutineError& error) {
        EXPECT_STREQ(error.what(), "routine of Probe on P failed: the board is gone");
    }
    // Two routines were started and both were due on this frame; one is still counted after the
    // throw, so the component has something left to stop.
    EXPECT_EQ(probe.runningRoutines(), 1u);
    // The component is usable after the failure.
    probe.stopAllRoutines();
    EXPECT_EQ(probe.runningRoutines(), 0u);
}

TEST_F(Routines, AnExceptionInTheFirstStepComesOutOfTheStartingCall) {
    RoutineProbe* probe = nullptr;
    start([&](Scene& scene) {
        probe = &scene.createObject("P").addComponent<RoutineProbe>("P", calls);
    });
    // EXPECT_THROW checks the type alone, so the message is compared in an inner catch, which then
    // throws the exception on to it.
    EXPECT_THROW(
        {
            try {
                probe->startRoutine(probe->throwAtOnce());
            } catch (const RoutineError& error) {
                EXPECT_STREQ(error.what(), "routine of Probe on P failed: no level");
                throw;
            }
        },
        RoutineError);
    EXPECT_EQ(probe->runningRoutines(), 0u);
}

}  // namespace
}  // namespace engine::test
