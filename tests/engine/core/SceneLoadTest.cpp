// Scene loads: when a request takes effect, what the old and new scenes hear,
// and the objects that survive loads, including ones that ask for it while
// their scene is being built or run.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"

namespace engine::test {
namespace {

using Calls = std::vector<std::string>;
using Frames = std::vector<long>;

// Also written out in the expected log lines "scene load 2" and "scene start 2 Other", so a new
// value must be changed there too.
constexpr int otherSceneIndex = 2;

class LoadProbe : public ProbeComponent {
public:
    using ProbeComponent::ProbeComponent;

    Routine waitThenMark(double seconds, std::shared_ptr<bool> freed) {
        const FreedOnExit flag{std::move(freed)};
        co_await waitSeconds(seconds);
        record("end");
    }

private:
    struct FreedOnExit {
        std::shared_ptr<bool> freed;
        ~FreedOnExit() { *freed = true; }
    };
};

// Keeps the first of its kind across loads; later copies destroy themselves
// at once in their creation call.
class SingletonProbe : public ProbeComponent {
public:
    // instance belongs to the test and is shared by all the copies; it must outlive them, as the
    // probe keeps a plain pointer to it.
    SingletonProbe(std::string name, CallList& calls, ObjectRef& instance)
        : ProbeComponent(std::move(name), calls), instance_(&instance) {}

    void onCreate() override {
        // Recorded before the choice below, so a copy that removes itself still shows a create
        // call.
        ProbeComponent::onCreate();
        if (*instance_) {
            // The copy is in the middle of its own creation, so nothing of it is used after this
            // call. It goes before it is enabled: the test expects create and destroy alone.
            object().scene().destroyNow(object());
            return;
        }
        runtime().keepAcrossLoads(object());
        *instance_ = object().ref();
    }

private:
    ObjectRef* instance_;
};

class SceneLoads : public EngineFixture {
protected:
    SceneLoads() {
        addScene(otherSceneIndex, "Other", [this](Scene& scene) { addProbe(scene, "New"); });
    }

    std::vector<std::string> survivorNames() {
        std::vector<std::string> names;
        for (SceneObject* object : runtime().persistentScene().objectsInHierarchyOrder()) {
            names.push_back(object->name());
        }
        return names;
    }
};

class SceneLoadRequest : public SceneLoads, public ::testing::WithParamInterface<bool> {};

TEST_P(SceneLoadRequest, TakesEffectAtTheStartOfTheNextFrame) {
    const bool byName = GetParam();
    start([&](Scene& scene) {
        ProbeComponent& old = addProbe(scene, "Old");
        old.on("tick", [this, byName] {
            // The first frame stepped after start() is 1, so the request falls in the last of the
            // two frames and must still be pending after them.
            if (runtime().frameCount() != 2) return;
            if (byName) {
                runtime().loadScene("Other");
            } else {
                runtime().loadScene(otherSceneIndex);
            }
        });
    });
    step(2);
    ASSERT_TRUE(runtime().loadPending());
    EXPECT_EQ(callsOf("Old", 2), (Calls{"tick", "lateTick"}));
    EXPECT_EQ(scene().name(), testSceneName);

    step();

    // The old scene hears its end before the new one is built, and the new probe gets its whole
    // first frame, late tick included, in frame 3.
    EXPECT_EQ(allCalls(3), (Calls{"Old disable", "Old destroy", "New create", "New enable",
                                  "New setUp", "New tick", "New lateTick"}));
    EXPECT_EQ(scene().name(), "Other");
    EXPECT_EQ(scene().buildIndex(), otherSceneIndex);
    EXPECT_FALSE(runtime().loadPending());
    const Log& log = runtime().log();
    EXPECT_EQ(log.frameOf(byName ? "scene load Other" : "scene load 2"), 2);
    EXPECT_EQ(log.frameOf("scene start 2 Other"), 3);
}

INSTANTIATE_TEST_SUITE_P(ByIndexAndByName, SceneLoadRequest, ::testing::Bool());

TEST_F(SceneLoads, UnknownSceneFailsTheFrameThatLoadsIt) {
    start([](Scene&) {});
    for (const bool byName : {false, true}) {
        if (byName) {
            runtime().loadScene("Nowhere");
        } else {
            runtime().loadScene(99);
        }
        // loadScene itself takes an unknown scene without complaint; the throw comes from the step
        // that carries the load out. The second round shows that a failed load leaves the runtime
        // able to take another request.
        EXPECT_THROW(step(), SceneBuildError) << (byName ? "by name" : "by index");
    }
}

TEST_F(SceneLoads, SurvivorTreeKeepsPlayingWithoutNewLifecycleCalls) {
    SceneObject* keeper = nullptr;
    start([&](Scene& scene) {
        keeper = &addProbe(scene, "Keeper").object();
        keeper->setTag("Keeper");
        addProbe(scene, "KeeperChild", keeper);
        addProbe(scene, "Old");
    });
    // Asked of the child, yet the whole tree is kept: the root is listed as a survivor as well,
    // with the child still under it.
    runtime().keepAcrossLoads(*keeper->child(0));
    runtime().loadScene(otherSceneIndex);
    calls.clear();

    step();

    EXPECT_EQ(callsOf("Keeper"), (Calls{"tick", "lateTick"}));
    EXPECT_EQ(callsOf("KeeperChild"), (Calls{"tick", "lateTick"}));
    EXPECT_EQ(callsOf("Old"), (Calls{"disable", "destroy"}));
    EXPECT_EQ(survivorNames(), (Calls{"Keeper", "KeeperChild"}));
    EXPECT_EQ(runtime().findWithTag("Keeper"), keeper);
    EXPECT_EQ(keeper->child(0)->name(), "KeeperChild");
}

TEST_F(SceneLoads, LoadEndsTheSceneRoutinesButNotTheSurvivors) {
    auto sceneRoutineFreed = std::make_shared<bool>(false);
    auto survivorRoutineFreed = std::make_shared<bool>(false);
    start([&](Scene& scene) {
        auto* stays = &scene.createObject("Stays").addComponent<LoadProbe>("Stays", calls);
        auto* goes = &scene.createObject("Goes").addComponent<LoadProbe>("Goes", calls);
        // setUp runs within start(), on frame 0, so a wait of 0.5 s begun there is due on frame
        // 30.
        stays->on("setUp", [stays, survivorRoutineFreed] {
            stays->startRoutine(stays->waitThenMark(0.5, survivorRoutineFreed));
        });
        goes->on("setUp", [goes, sceneRoutineFreed] {
            goes->startRoutine(goes->waitThenMark(0.5, sceneRoutineFreed));
        });
    });
    runtime().keepAcrossLoads(*scene().find("Stays"));
    step(9);
    runtime().loadScene(otherSceneIndex);
    step();
    EXPECT_TRUE(*sceneRoutineFreed);
    EXPECT_FALSE(*survivorRoutineFreed);

    step(30);
    // The load came on frame 10 with 20 frames of the wait left; it neither restarts nor pauses
    // the survivor's count.
    EXPECT_EQ(framesOf("Stays", "end"), (Frames{30}));
    EXPECT_EQ(countOf("Goes", "end"), 0);
}

// The pattern of a manager that lives for the whole run: the first copy keeps
// itself in its creation call, the copies of later loads remove themselves.
TEST_F(SceneLoads, SingletonKeptInItsCreationCallSurvivesLaterCopies) {
    ObjectRef instance;
    const int homeIndex = 0;
    int builds = 0;
    addScene(homeIndex, "Home", [&](Scene& scene) {
        // The suffix goes into the probes' recorded names, so the two builds can be told apart
        // while both managers are objects named Manager.
        const std::string suffix = std::to_string(++builds);
        addProbe(scene, "Before" + suffix);
        scene.createObject("Manager").addComponent<SingletonProbe>("Manager" + suffix, calls,
                                                                   instance);
        addProbe(scene, "After" + suffix);
    });
    runtime().loadScene(homeIndex);
    step();

    const Calls firstFrame{"create", "enable", "setUp", "tick", "lateTick"};
    EXPECT_EQ(callsOf("Before1"), firstFrame);
    EXPECT_EQ(callsOf("Manager1"), firstFrame);
    EXPECT_EQ(callsOf("After1"), firstFrame);
    EXPECT_EQ(survivorNames(), (Calls{"Manager"}));

    runtime().loadScene(homeIndex);
    step();

    EXPECT_EQ(callsOf("Manager2"), (Calls{"create", "destroy"}));
    EXPECT_EQ(callsOf("Before2"), firstFrame);
    EXPECT_EQ(callsOf("After2"), firstFrame);
    // Frame 1 is that of the second load; the kept manager plays on through it without a second
    // creation.
    EXPECT_EQ(callsOf("Manager1", 1), (Calls{"tick", "lateTick"}));
    EXPECT_EQ(survivorNames(), (Calls{"Manager"}));
    // The first manager has moved to the persistent scene and the second has destroyed itself, so
    // the loaded scene holds neither.
    EXPECT_EQ(scene().find("Manager"), nullptr);
}

TEST_F(SceneLoads, ObjectKeptByTheBuilderStartsLikeTheRestOfTheScene) {
    start([&](Scene& scene) {
        addProbe(scene, "Kept");
        // Moves the object while the scene is still being built, before its setUp; it must neither
        // miss its first frame nor get it twice.
        runtime().keepAcrossLoads(*scene.find("Kept"));
        addProbe(scene, "Plain");
    });

    const Calls firstFrame{"create", "enable", "setUp", "tick", "lateTick"};
    EXPECT_EQ(callsOf("Kept"), firstFrame);
    EXPECT_EQ(callsOf("Plain"), firstFrame);
    EXPECT_EQ(survivorNames(), (Calls{"Kept"}));
}

// One object of four is moved out of the running scene by B's tick; every
// object still gets exactly one tick and one late tick in that frame.
class KeptDuringATick : public SceneLoads, public ::testing::WithParamInterface<std::string> {};

TEST_P(KeptDuringATick, EveryObjectTicksOnceInThatFrame) {
    start([&](Scene& scene) {
        for (const char* name : {"A", "B", "C", "D"}) addProbe(scene, name);
        ProbeComponent* mover = scene.find("B")->getComponent<ProbeComponent>();
        // The target is looked up once, here. A, C and D stand on both sides of the mover B in
        // creation order, and B moves itself out during its own tick.
        mover->on("tick", [this, target = scene.find(GetParam())] {
            if (runtime().frameCount() == 1) runtime().keepAcrossLoads(*target);
        });
    });
    step(2);

    for (const char* name : {"A", "B", "C", "D"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(callsOf(name, 1), (Calls{"tick", "lateTick"}));
        // In the frame after the move the target ticks from the persistent scene, still once a
        // frame.
        EXPECT_EQ(callsOf(name, 2), (Calls{"tick", "lateTick"}));
    }
    EXPECT_EQ(survivorNames(), (Calls{GetParam()}));
}

INSTANTIATE_TEST_SUITE_P(Targets, KeptDuringATick, ::testing::Values("A", "B", "C", "D"));

}  // namespace
}  // namespace engine::test
