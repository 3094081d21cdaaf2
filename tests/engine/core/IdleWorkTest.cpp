// What the window asks the engine before it sleeps: when the game next has
// work of its own (routines, delayed calls, set-ups, loads), that skipping
// idle time keeps every wait's length, and which changes count as visible.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>
#include <iterator>
#include <limits>

#include "engine/EngineFixture.h"
#include "engine/core/BackgroundTask.h"
#include "engine/media/VideoPlayer.h"
#include "engine/net/WebDownloader.h"
#include "engine/ui/LineDrawer.h"
#include "support/LocalHttpServer.h"

namespace engine::test {
namespace {

constexpr double never = std::numeric_limits<double>::infinity();

class WaitingProbe : public ProbeComponent {
public:
    using ProbeComponent::ProbeComponent;

    Routine waitThenMark(double seconds) {
        co_await waitSeconds(seconds);
        record("woke");
    }
    Routine everyFrame() {
        for (;;) co_await nextFrame();
    }
    void exposeMark() {
        exposeOperation("Mark", [this] { record("Mark"); });
    }
};

class IdleWork : public EngineFixture {
protected:
    WaitingProbe* probe = nullptr;

    void startWithProbe() {
        start([this](Scene& scene) {
            probe = &scene.createObject("Waiter").addComponent<WaitingProbe>("Waiter", calls);
            probe->exposeMark();
        });
        step();  // set-ups done
    }
    bool recorded(const std::string& call) const {
        return std::any_of(calls.begin(), calls.end(),
                           [&](const ProbeComponent::Call& c) { return c.call == call; });
    }
};

TEST_F(IdleWork, NothingWaitingMeansNoDueTime) {
    startWithProbe();
    EXPECT_EQ(runtime().nextDueTime(), never);
}

TEST_F(IdleWork, PendingLoadIsDueAtOnce) {
    startWithProbe();
    runtime().loadScene(testSceneIndex);
    EXPECT_LE(runtime().nextDueTime(), runtime().time());
}

TEST_F(IdleWork, RoutineWaitingForAFrameIsDueAtOnce) {
    startWithProbe();
    probe->startRoutine(probe->everyFrame());
    EXPECT_LE(runtime().nextDueTime(), runtime().time());
}

// A sleep up to the due time, skipped on the clock, then one ordinary frame:
// the routine wakes then, neither earlier nor later.
TEST_F(IdleWork, SkippedIdleTimeKeepsARoutinesWait) {
    startWithProbe();
    const double began = runtime().time();
    probe->startRoutine(probe->waitThenMark(2.0));
    EXPECT_DOUBLE_EQ(runtime().nextDueTime(), began + 2.0);
    runtime().skipIdleTime(1.9);
    step();
    EXPECT_FALSE(recorded("woke"));
    runtime().skipIdleTime(2.0 - 0.1 - 2 * frameSeconds);
    step();
    EXPECT_TRUE(recorded("woke"));
    EXPECT_EQ(runtime().nextDueTime(), never);
}

// A download or a background task completes only in a frame's poll, and a
// playing video asks for every frame: while any of them waits, so does no
// window.
TEST_F(IdleWork, WorkBesideTheFrameLoopIsDueUntilAFrameDeliversIt) {
    using namespace std::chrono_literals;
    startWithProbe();
    LocalHttpServer server;
    server.serve("/late.txt", LocalHttpServer::Response{"late", 200, "text/plain", 200ms});
    const auto download = runtime().downloads().start(server.address("/late.txt"));
    std::promise<void> release;
    BackgroundTask task([ended = release.get_future().share()] { ended.wait(); });

    EXPECT_LE(runtime().nextDueTime(), runtime().time());
    release.set_value();
    const auto giveUp = std::chrono::steady_clock::now() + 10s;
    while ((!download->done() || !task.done()) && std::chrono::steady_clock::now() < giveUp) step();
    ASSERT_TRUE(download->done() && task.done());
    EXPECT_EQ(runtime().nextDueTime(), never);
}

TEST_F(IdleWork, ARequestedFrameIsDueUntilItRuns) {
    startWithProbe();
    runtime().requestNextFrame();
    EXPECT_LE(runtime().nextDueTime(), runtime().time());
    step();
    EXPECT_EQ(runtime().nextDueTime(), never);
}

// A video's pictures come with the clock, with no routine waiting on them.
TEST_F(IdleWork, APlayingVideoIsDueEveryFrame) {
    using namespace std::chrono_literals;
    std::ifstream clip(SNAKEGRID_SOURCE_DIR "/tests/data/promo-clip.mp4", std::ios::binary);
    LocalHttpServer server;
    server.serve("/clip.mp4", std::string(std::istreambuf_iterator<char>(clip), {}), "video/mp4");
    VideoPlayer* player = nullptr;
    start([&](Scene& scene) {
        player = &scene.createObject("Screen").addComponent<VideoPlayer>();
        player->url = server.address("/clip.mp4");
        player->isLooping = true;
    });
    const auto giveUp = std::chrono::steady_clock::now() + 10s;
    while (!player->isPlaying() && !player->failed() && std::chrono::steady_clock::now() < giveUp)
        step();
    ASSERT_TRUE(player->isPlaying()) << player->error();
    EXPECT_EQ(runtime().downloads().inFlight(), 0u);
    EXPECT_LE(runtime().nextDueTime(), runtime().time());
    player->stop();
    step();
    EXPECT_EQ(runtime().nextDueTime(), never);
}

TEST_F(IdleWork, DelayedCallDueTimeFollowsTheTimeScale) {
    startWithProbe();
    probe->invoke("Mark", 0.5);
    EXPECT_DOUBLE_EQ(runtime().nextDueTime(), runtime().time() + 0.5);
    runtime().setTimeScale(0.0f);
    runtime().skipIdleTime(10.0);  // a stopped clock does not move while the window sleeps
    step();
    EXPECT_FALSE(recorded("Mark"));
    runtime().setTimeScale(1.0f);
    runtime().skipIdleTime(0.5);
    step();
    EXPECT_TRUE(recorded("Mark"));
}

TEST_F(IdleWork, OnlyRealChangesCount) {
    LineDrawer* line = nullptr;
    SceneObject* mover = nullptr;
    start([&](Scene& scene) {
        mover = &scene.createObject("Mover");
        line = &mover->addComponent<LineDrawer>();
        line->setPositionCount(2);
    });
    const SceneChanges& changes = runtime().changes();
    const auto looks = [&] { return changes.looks(); };

    std::uint64_t before = looks();
    mover->setPosition(mover->position());
    line->setPosition(1, line->getPosition(1));
    EXPECT_EQ(looks(), before) << "setting the same values is no change";

    mover->setPosition({1.0f, 0.0f, 0.0f});
    EXPECT_GT(looks(), before);
    before = looks();
    line->setPosition(0, {0.0f, 2.0f, 0.0f});
    EXPECT_GT(looks(), before);

    const std::uint64_t structure = changes.structure();
    mover->setActive(false);
    EXPECT_GT(changes.structure(), structure);
    const std::uint64_t hidden = changes.structure();
    mover->setActive(false);
    EXPECT_EQ(changes.structure(), hidden);
}

}  // namespace
}  // namespace engine::test
