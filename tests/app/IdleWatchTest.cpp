// When the window may sleep after a frame: never while there is input, a
// visible change or clock-driven drawing; after a few quiet frames up to one
// frame before the game's next due work, in real seconds.
#include "app/IdleWatch.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace app {
namespace {

constexpr double period = 1.0 / 60.0;
constexpr double never = std::numeric_limits<double>::infinity();

// Holds the game's next due work: one delayed call.
class Waiter : public engine::Component {
public:
    void onCreate() override {
        exposeOperation("Wake", [] {});
    }
    void wakeIn(double seconds) { invoke("Wake", seconds); }
};

struct IdleCase {
    const char* name;
    bool hadEvents = false;
    bool pointerHeld = false;
    bool touching = false;
    bool lookChanges = false;  // before every frame
    bool animating = false;
    // Game seconds from now to the delayed call; none waits when empty.
    std::optional<double> dueIn = 2.0;
    float timeScale = 1.0f;
    int frames = 10;     // in that state, one watch call each
    double sleep = 0.0;  // on the last frame
    bool animationOnly = false;
};

std::ostream& operator<<(std::ostream& out, const IdleCase& idle) {
    return out << idle.name;
}

constexpr int quiet = IdleWatch::quietFramesToSleep;

const IdleCase cases[] = {
    {.name = "EventsNeverSleep", .hadEvents = true},
    {.name = "AHeldPointerNeverSleeps", .pointerHeld = true},
    {.name = "TouchesNeverSleep", .touching = true},
    {.name = "LookChangesNeverSleep", .lookChanges = true},
    {.name = "AnimationNeverSleeps", .animating = true, .animationOnly = true},
    {.name = "AnimationWithEventsIsNotAnimationOnly",
     .hadEvents = true,
     .animating = true,
     .animationOnly = false},
    {.name = "AnimationWithWorkDueNowIsNotAnimationOnly",
     .animating = true,
     .dueIn = 0.0,
     .animationOnly = false},
    {.name = "TooFewQuietFrames", .frames = quiet - 1, .sleep = 0.0},
    {.name = "QuietFramesSleepToAFrameBeforeTheDueTime", .frames = quiet, .sleep = 2.0 - period},
    {.name = "StillQuietStillSleeps", .frames = quiet + 5, .sleep = 2.0 - period},
    {.name = "WorkDueNowNeverSleeps", .dueIn = 0.0, .sleep = 0.0},
    {.name = "WorkAlreadyLateNeverSleeps", .dueIn = -0.5, .sleep = 0.0},
    {.name = "WorkDueWithinAFrameNeverSleeps", .dueIn = period / 2, .sleep = 0.0},
    {.name = "NothingWaitingSleepsUntilAnEvent", .dueIn = std::nullopt, .sleep = never},
    {.name = "HalfSpeedSleepsTwiceTheGameTime", .timeScale = 0.5f, .sleep = 4.0 - period},
    {.name = "StoppedClockSleepsTheLongest",
     .timeScale = 0.0f,
     .sleep = IdleWatch::longestSleep - period},
};

class IdleWatchTest : public ::testing::Test {
protected:
    IdleWatchTest() {
        runtime.buildList().add(1, "Idle", [this](engine::Scene& scene) {
            waiter = &scene.createObject("Waiter").addComponent<Waiter>();
        });
        runtime.loadScene(1);
        runtime.frame(period);  // builds the scene and runs its set-ups
    }

    engine::Runtime runtime;
    Waiter* waiter = nullptr;
};

class IdleWatchCases : public IdleWatchTest, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(IdleWatchCases, SleepsOnlyWhenQuiet) {
    const IdleCase& idle = GetParam();
    runtime.setTimeScale(idle.timeScale);
    if (idle.dueIn) waiter->wakeIn(*idle.dueIn);
    runtime.input().setPointerHeld(idle.pointerHeld);
    if (idle.touching) runtime.input().setTouches({engine::Touch{}});
    IdleWatch watch(runtime);
    double sleep = -1.0;
    for (int frame = 0; frame < idle.frames; ++frame) {
        if (idle.lookChanges) runtime.changes().noteLook();
        sleep = watch.sleepSeconds(runtime, idle.hadEvents, idle.animating, period);
        if (frame + 1 < quiet) {
            EXPECT_EQ(sleep, 0.0) << "frame " << frame;
        }
    }
    EXPECT_DOUBLE_EQ(sleep, idle.sleep);
    EXPECT_EQ(watch.animationOnly(), idle.animationOnly);
}

INSTANTIATE_TEST_SUITE_P(IdleWatch, IdleWatchCases, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A busy frame starts the count of quiet frames again; a changed look is
// busy once, not on every frame after it.
TEST_F(IdleWatchTest, ABusyFrameRestartsTheQuietCount) {
    waiter->wakeIn(2.0);
    IdleWatch watch(runtime);
    const auto quietFrame = [&] { return watch.sleepSeconds(runtime, false, false, period); };
    const std::function<double()> busyFrames[] = {
        [&] { return watch.sleepSeconds(runtime, true, false, period); },
        [&] {
            runtime.changes().noteLook();
            return quietFrame();
        },
    };
    for (int frame = 1; frame < quiet; ++frame) quietFrame();
    for (const auto& busyFrame : busyFrames) {
        EXPECT_GT(quietFrame(), 0.0);
        EXPECT_EQ(busyFrame(), 0.0);
        for (int frame = 1; frame < quiet; ++frame) {
            EXPECT_EQ(quietFrame(), 0.0) << "frame " << frame;
        }
    }
    EXPECT_DOUBLE_EQ(quietFrame(), 2.0 - period);
}

}  // namespace
}  // namespace app
