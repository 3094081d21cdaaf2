// Delayed calls by operation name: when they fire, cancelling, scaled time,
// and what becomes of them when the object sleeps or dies.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"

namespace engine::test {
namespace {

using Calls = std::vector<std::string>;
using Frames = std::vector<long>;

// Checks delayed calls made by operation name, by comparing the frames in which they are recorded
// with the expected ones. The probe's operations record themselves, and two of them also cancel or
// schedule a call while due calls are being fired. In most tests the calls are scheduled in the
// tick of frame 1, so a delay worth n frames has to show up in frame 1 + n. The tests then step
// far enough past that frame to catch a call that comes late or twice.
class InvokeProbe : public ProbeComponent {
public:
    InvokeProbe(std::string name, CallList& calls) : ProbeComponent(std::move(name), calls) {
        exposeOperation("Mark", [this] { record("Mark"); });
        exposeOperation("Other", [this] { record("Other"); });
        exposeOperation("CancelOther", [this] {
            record("CancelOther");
            cancelInvoke("Other");
        });
        exposeOperation("Repeat", [this] {
            record("Repeat");
            invoke("Repeat", 0.5);
        });
    }
};

class DelayedCalls : public EngineFixture {
protected:
    // A scene of one invoke probe; `onFrameOne` runs in its tick of frame 1.
    InvokeProbe& startWithProbe(std::function<void(InvokeProbe&)> onFrameOne) {
        InvokeProbe* probe = nullptr;
        start([&](Scene& scene) {
            probe = &scene.createObject("P").addComponent<InvokeProbe>("P", calls);
        });
        // start has already run frame 0, so this hook first runs in frame 1. It is called in later
        // ticks too, hence the frame check. The pointer is captured by value because the local
        // variable is gone by then.
        probe->on("tick", [this, probe, onFrameOne] {
            if (runtime().frameCount() == 1) onFrameOne(*probe);
        });
        return *probe;
    }
};

TEST_F(DelayedCalls, FireOnceAfterTheirDelayInFrames) {
    // Delays and the frames they take at 60 frames per second: 0.1 s is 6 frames, 0.35 s is 21. A
    // zero delay still waits one frame, the same as a delay of 1/60 s.
    const struct {
        double delay;
        long frames;
    } cases[] = {{0.0, 1}, {1.0 / 60.0, 1}, {0.1, 6}, {0.35, 21}, {0.5, 30}, {2.0, 120}};
    std::vector<InvokeProbe*> probes;
    start([&](Scene& scene) {
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const std::string name = "P" + std::to_string(i);
            probes.push_back(&scene.createObject(name).addComponent<InvokeProbe>(name, calls));
        }
    });
    for (std::size_t i = 0; i < probes.size(); ++i) {
        InvokeProbe* probe = probes[i];
        const double delay = cases[i].delay;
        probe->on("tick", [this, probe, delay] {
            if (runtime().frameCount() == 1) probe->invoke("Mark", delay);
        });
    }
    // The longest delay ends in frame 1 + 120 = 121, so 130 steps cover every case.
    step(130);

    for (std::size_t i = 0; i < probes.size(); ++i) {
        // Comparing the whole list also fails a call that fires more than once.
        EXPECT_EQ(framesOf(probes[i]->name(), "Mark"), (Frames{1 + cases[i].frames}))
            << cases[i].delay << " s";
    }
}

TEST_F(DelayedCalls, FireAfterTheTicksAndBeforeTheLateTicks) {
    startWithProbe([](InvokeProbe& probe) { probe.invoke("Mark", 0.1); });
    // 0.1 s is 6 frames, so the call made in frame 1 is due in frame 7, the last one stepped here.
    step(7);

    EXPECT_EQ(callsOf("P", 7), (Calls{"tick", "Mark", "lateTick"}));
}

TEST_F(DelayedCalls, CancelDropsEveryPendingCallOfThatNameOnly) {
    InvokeProbe& probe = startWithProbe([](InvokeProbe& probe) {
        probe.invoke("Mark", 0.5);
        probe.invoke("Mark", 0.2);
        probe.invoke("Other", 0.5);
    });
    // The calls are only scheduled during the tick of frame 1, so the frames must run before there
    // is anything to cancel.
    step(2);
    EXPECT_TRUE(probe.isInvoking("Mark"));

    probe.cancelInvoke("Mark");
    EXPECT_FALSE(probe.isInvoking("Mark"));
    EXPECT_TRUE(probe.isInvoking("Other"));
    // Runs up to frame 42, past frames 13 and 31 in which the two cancelled calls would have
    // fired.
    step(40);

    EXPECT_EQ(countOf("P", "Mark"), 0);
    EXPECT_EQ(framesOf("P", "Other"), (Frames{31}));
    EXPECT_FALSE(probe.isInvoking("Other"));
}

TEST_F(DelayedCalls, SameNameTwiceFiresTwice) {
    startWithProbe([](InvokeProbe& probe) {
        probe.invoke("Mark", 0.5);
        probe.invoke("Mark", 0.1);
    });
    step(40);

    // The frames come in order of due time, not of scheduling: 1 + 6 for the later call, 1 + 30
    // for the earlier one.
    EXPECT_EQ(framesOf("P", "Mark"), (Frames{7, 31}));
}

TEST_F(DelayedCalls, CallCancelledByAnotherDueInTheSameFrameDoesNotFire) {
    startWithProbe([](InvokeProbe& probe) {
        // Both calls fall due in frame 31 and this one, scheduled first, runs first. Its cancel
        // must still reach the other although that one is already due.
        probe.invoke("CancelOther", 0.5);
        probe.invoke("Other", 0.5);
    });
    step(40);

    EXPECT_EQ(framesOf("P", "CancelOther"), (Frames{31}));
    EXPECT_EQ(countOf("P", "Other"), 0);
}

TEST_F(DelayedCalls, CallThatSchedulesItselfRepeatsOnLaterFrames) {
    startWithProbe([](InvokeProbe& probe) { probe.invoke("Repeat", 0.5); });
    step(100);

    // Each call schedules the next from the frame in which it fires, so the gap stays 30 frames.
    // The fourth would come in frame 121, after the last step.
    EXPECT_EQ(framesOf("P", "Repeat"), (Frames{31, 61, 91}));
}

TEST_F(DelayedCalls, TimeScaleStretchesOrStopsTheDelay) {
    startWithProbe([](InvokeProbe& probe) { probe.invoke("Mark", 0.5); });
    runtime().setTimeScale(0.5f);
    step(20);
    runtime().setTimeScale(0.0f);
    step(100);
    EXPECT_EQ(countOf("P", "Mark"), 0);

    // Half speed for frames 1 to 20, stopped for 100 frames, the rest at full speed.
    runtime().setTimeScale(1.0f);
    step(30);
    // 0.5 s is 30 frames at full speed. The 20 frames at half speed use up about 10 of them and
    // the stopped ones none, which leaves 20 and gives frame 141.
    EXPECT_EQ(framesOf("P", "Mark"), (Frames{1 + 20 + 100 + 20}));
}

TEST_F(DelayedCalls, FireWhileInactiveButNotAfterDestroy) {
    InvokeProbe* sleeper = nullptr;
    InvokeProbe* doomed = nullptr;
    start([&](Scene& scene) {
        sleeper = &scene.createObject("Sleeper").addComponent<InvokeProbe>("Sleeper", calls);
        doomed = &scene.createObject("Doomed").addComponent<InvokeProbe>("Doomed", calls);
    });
    sleeper->invoke("Mark", 0.5);
    doomed->invoke("Mark", 0.5);
    // Both calls are still pending after five frames, so the deactivation and the destruction
    // happen while they wait.
    step(5);
    sleeper->object().setActive(false);
    scene().destroy(doomed->object());
    step(40);

    EXPECT_EQ(countOf("Sleeper", "Mark"), 1);
    EXPECT_EQ(countOf("Doomed", "Mark"), 0);
}

TEST_F(DelayedCalls, UnknownOperationIsLoggedAsAnErrorAndNothingFires) {
    InvokeProbe& probe = startWithProbe([](InvokeProbe& probe) { probe.invoke("Nope", 0.1); });
    step(10);

    EXPECT_FALSE(probe.isInvoking("Nope"));
    bool logged = false;
    for (const LogLine& line : runtime().log().lines()) {
        if (line.level == LogLevel::Error && line.text.find("\"Nope\"") != std::string::npos) {
            // The error belongs to frame 1, where the call was made, and not to frame 7, where it
            // would have been due.
            logged = line.frame == 1;
        }
    }
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace engine::test
