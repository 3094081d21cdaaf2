// Lifecycle calls of components as the runtime makes them frame by frame:
// creation, enable, set-up, ticks, activation changes, run-time additions and
// destruction.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"

namespace engine::test {
namespace {

using Calls = std::vector<std::string>;

// Checks which calls components get from the runtime, in what order and in which frame. A test
// builds its scene through start, which also runs frame 0, then acts on the objects directly or
// from a hook on one probe's call, and steps further frames. The probes append to one call list
// shared through the fixture, which is read back whole, by probe or by frame. Many tests clear
// that list after the build, so that only the calls that follow are compared.
class Lifecycle : public EngineFixture {};

TEST_F(Lifecycle, BuiltSceneCreatesEverythingBeforeAnySetUp) {
    start([&](Scene& scene) {
        addProbe(scene, "A");
        ProbeComponent& b = addProbe(scene, "B");
        // A second component on one object and, below, a child object: both must follow the same
        // order as separate root objects.
        b.object().addComponent<ProbeComponent>("B2", calls);
        addProbe(scene, "C", &b.object());
    });

    const Calls all = allCalls();
    std::size_t lastCreate = 0;
    std::size_t firstSetUp = all.size();
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The last create is overwritten as the loop goes on, while the earliest set-up is kept by
        // min. Comparing just these two indices proves the order for every pair.
        if (all[i].ends_with(" create")) lastCreate = i;
        if (all[i].ends_with(" setUp")) firstSetUp = std::min(firstSetUp, i);
    }
    EXPECT_LT(lastCreate, firstSetUp);
    for (const char* probe : {"A", "B", "B2", "C"}) {
        EXPECT_EQ(callsOf(probe, 0), (Calls{"create", "enable", "setUp", "tick", "lateTick"}))
            << probe;
    }
}

TEST_F(Lifecycle, EveryFrameTicksAllBeforeAnyLateTick) {
    start([&](Scene& scene) {
        addProbe(scene, "A");
        addProbe(scene, "B");
    });
    calls.clear();

    step(2);

    // Two whole frames in sequence: within each stage the probes run in creation order, and no
    // late tick comes before the last tick.
    EXPECT_EQ(allCalls(), (Calls{"A tick", "B tick", "A lateTick", "B lateTick", "A tick", "B tick",
                                 "A lateTick", "B lateTick"}));
    EXPECT_EQ(framesOf("A", "tick"), (std::vector<long>{1, 2}));
}

TEST_F(Lifecycle, InactiveAtBuildWakesWhenActivatedParentFirst) {
    ProbeComponent* waker = nullptr;
    SceneObject* sleeper = nullptr;
    start([&](Scene& scene) {
        waker = &addProbe(scene, "Waker");
        sleeper = &addProbe(scene, "Sleeper").object();
        addProbe(scene, "Child", sleeper);
        // Switched off while the scene is still being built, so neither this object nor its child
        // gets even a create call.
        sleeper->setActive(false);
    });
    EXPECT_TRUE(callsOf("Sleeper").empty());
    EXPECT_TRUE(callsOf("Child").empty());

    waker->on("tick", [&] {
        if (runtime().frameCount() == 2) sleeper->setActive(true);
    });
    step(3);

    // Activation takes effect inside setActive, between the waker's tick and its late tick. Each
    // object is created and enabled before its child. Set-up waits for frame 3, so the woken
    // probes do not tick in frame 2.
    EXPECT_EQ(allCalls(2), (Calls{"Waker tick", "Sleeper create", "Sleeper enable", "Child create",
                                  "Child enable", "Waker lateTick"}));
    EXPECT_EQ(callsOf("Sleeper", 3), (Calls{"setUp", "tick", "lateTick"}));
    EXPECT_EQ(callsOf("Child", 3), (Calls{"setUp", "tick", "lateTick"}));
}

TEST_F(Lifecycle, DeactivationPausesTicksAndReactivationOnlyReEnables) {
    SceneObject* parent = nullptr;
    start([&](Scene& scene) {
        parent = &addProbe(scene, "Parent").object();
        addProbe(scene, "Child", parent);
    });
    calls.clear();

    parent->setActive(false);
    // The disable calls come from setActive itself, before any step, and run child first, the
    // reverse of waking.
    EXPECT_EQ(allCalls(), (Calls{"Child disable", "Parent disable"}));
    step(2);
    EXPECT_EQ(allCalls().size(), 2u);

    parent->setActive(true);
    step();
    // No second create or setUp: those belong to a component's first activation, and coming back
    // needs only enable.
    EXPECT_EQ(callsOf("Parent"), (Calls{"disable", "enable", "tick", "lateTick"}));
    EXPECT_EQ(callsOf("Child"), (Calls{"disable", "enable", "tick", "lateTick"}));
}

TEST_F(Lifecycle, ChildSwitchedOffStaysOffWhenParentReturns) {
    SceneObject* parent = nullptr;
    SceneObject* child = nullptr;
    start([&](Scene& scene) {
        parent = &addProbe(scene, "Parent").object();
        child = &addProbe(scene, "Child", parent).object();
    });
    // The child's own switch is kept apart from its parent's, so turning the parent off and on
    // again must not bring the child back.
    child->setActive(false);
    parent->setActive(false);
    parent->setActive(true);
    calls.clear();
    step();

    EXPECT_TRUE(callsOf("Child").empty());
    EXPECT_FALSE(child->activeInHierarchy());
}

TEST_F(Lifecycle, DisabledComponentIsCreatedButSetUpOnlyOnceEnabled) {
    ProbeComponent* probe = nullptr;
    start([&](Scene& scene) {
        probe = &addProbe(scene, "Late");
        // Here the object stays active and only the component is off, so create still runs, unlike
        // for an inactive object.
        probe->setEnabled(false);
    });
    step(2);
    EXPECT_EQ(callsOf("Late"), (Calls{"create"}));

    probe->setEnabled(true);
    // Enabling calls enable at once, but setUp has to wait for the next frame's set-up stage.
    EXPECT_EQ(callsOf("Late"), (Calls{"create", "enable"}));
    step();
    EXPECT_EQ(callsOf("Late"), (Calls{"create", "enable", "setUp", "tick", "lateTick"}));

    probe->setEnabled(false);
    step();
    EXPECT_EQ(callsOf("Late").back(), "disable");
}

// A component added in any stage is created and enabled at once, and set up
// in the next set-up stage, before its first tick. A frame has two: one before
// the physics step for what was waiting, one after the pointer calls, so a
// component added during a set-up of the first stage is set up in the second.
class AddedAtRunTime : public EngineFixture, public ::testing::WithParamInterface<std::string> {};

// Runs once for each stage named in the suite below. The hook adds one component to the existing
// object and one on a new object, and both must start alike.
TEST_P(AddedAtRunTime, IsSetUpBeforeItsFirstTick) {
    start([&](Scene& scene) {
        ProbeComponent& host = addProbe(scene, "Host");
        host.on(GetParam(), [this, object = &host.object()] {
            // Tick hooks are called again in later frames, so this keeps the addition to frame 0,
            // which runs inside start.
            if (runtime().frameCount() != 0) return;
            object->addComponent<ProbeComponent>("Added", calls);
            // The name scene alone would mean the builder's parameter here, hence the explicit
            // call on the fixture.
            addProbe(this->scene(), "AddedObject");
        });
    });
    step();

    // An addition during setUp is still caught by the second set-up stage of frame 0. One made in
    // tick or lateTick comes after both stages and waits for frame 1.
    const bool sameFrame = GetParam() == "setUp";
    for (const char* added : {"Added", "AddedObject"}) {
        SCOPED_TRACE(added);
        if (sameFrame) {
            EXPECT_EQ(callsOf(added, 0), (Calls{"create", "enable", "setUp", "tick", "lateTick"}));
            continue;
        }
        EXPECT_EQ(callsOf(added, 0), (Calls{"create", "enable"}));
        EXPECT_EQ(callsOf(added, 1), (Calls{"setUp", "tick", "lateTick"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, AddedAtRunTime, ::testing::Values("setUp", "tick", "lateTick"));

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrame) {
    ProbeComponent* killer = nullptr;
    SceneObject* victim = nullptr;
    start([&](Scene& scene) {
        killer = &addProbe(scene, "Killer");
        victim = &addProbe(scene, "Victim").object();
        addProbe(scene, "VictimChild", victim);
    });
    // The reference turns false once the object is gone, which the raw pointer cannot tell. After
    // the step only the reference may be used.
    const ObjectRef victimRef = victim->ref();
    killer->on("tick", [&] {
        if (runtime().frameCount() == 1) scene().destroy(*victim);
    });
    calls.clear();

    step();
    // The killer ticks first, yet the victim still gets its own tick and late tick in that frame.
    // Only then come disable and destroy, for the child as well.
    EXPECT_EQ(callsOf("Victim"), (Calls{"tick", "lateTick", "disable", "destroy"}));
    EXPECT_EQ(callsOf("VictimChild"), (Calls{"tick", "lateTick", "disable", "destroy"}));
    EXPECT_FALSE(victimRef);
    EXPECT_EQ(scene().find("Victim"), nullptr);
    EXPECT_EQ(scene().find("Victim/VictimChild"), nullptr);

    step();
    // Still the same four calls, so a destroyed object gets nothing in the next frame.
    EXPECT_EQ(callsOf("Victim").size(), 4u);
    EXPECT_EQ(callsOf("Killer", 2), (Calls{"tick", "lateTick"}));
}

TEST_F(Lifecycle, DestroyNowStopsCallsInTheSameStage) {
    ProbeComponent* killer = nullptr;
    SceneObject* victim = nullptr;
    start([&](Scene& scene) {
        killer = &addProbe(scene, "Killer");
        victim = &addProbe(scene, "Victim").object();
    });
    killer->on("tick", [&] {
        if (runtime().frameCount() == 1) scene().destroyNow(*victim);
    });
    calls.clear();

    step();

    // The victim would have ticked after the killer in this stage. Being destroyed at once, it
    // misses that tick, and its disable and destroy come before the killer's late tick.
    EXPECT_EQ(allCalls(),
              (Calls{"Killer tick", "Victim disable", "Victim destroy", "Killer lateTick"}));
}

TEST_F(Lifecycle, DestroyCallsMatchWhatTheObjectLived) {
    SceneObject* neverActive = nullptr;
    SceneObject* switchedOff = nullptr;
    start([&](Scene& scene) {
        neverActive = &addProbe(scene, "NeverActive").object();
        neverActive->setActive(false);
        switchedOff = &addProbe(scene, "SwitchedOff").object();
    });
    // This disable is recorded right away and then dropped by the clear below, so only destroy is
    // left for the end of the frame.
    switchedOff->setActive(false);
    scene().destroy(*neverActive);
    scene().destroy(*switchedOff);
    calls.clear();

    step();

    // It was never active and so never got create, which is why destroy is not called for it
    // either.
    EXPECT_TRUE(callsOf("NeverActive").empty());
    EXPECT_EQ(callsOf("SwitchedOff"), (Calls{"destroy"}));
}

// Objects destroyed in one frame end at its end in the order they were made,
// whatever order they were destroyed in; one kept across loads after it was
// destroyed still ends there.
TEST_F(Lifecycle, ObjectsDestroyedInOneFrameEndInCreationOrder) {
    SceneObject* first = nullptr;
    SceneObject* second = nullptr;
    SceneObject* kept = nullptr;
    start([&](Scene& scene) {
        first = &addProbe(scene, "First").object();
        second = &addProbe(scene, "Second").object();
        kept = &addProbe(scene, "Kept").object();
    });
    // The objects are destroyed in the reverse of their creation order, and this one is moved to
    // the persistent scene after it was marked.
    scene().destroy(*kept);
    runtime().keepAcrossLoads(*kept);
    scene().destroy(*second);
    scene().destroy(*first);
    // Destroying the same object twice must not give it a second disable and destroy.
    scene().destroy(*first);
    calls.clear();

    step();

    // All three still tick in this frame. The endings then follow creation order, each object
    // finishing with disable and destroy before the next begins.
    EXPECT_EQ(allCalls(),
              (Calls{"First tick", "Second tick", "Kept tick", "First lateTick", "Second lateTick",
                     "Kept lateTick", "First disable", "First destroy", "Second disable",
                     "Second destroy", "Kept disable", "Kept destroy"}));
    EXPECT_EQ(scene().find("First"), nullptr);
    // The lookup uses the persistent scene because the object was moved there before it ended.
    EXPECT_EQ(runtime().persistentScene().find("Kept"), nullptr);
    calls.clear();
    step();
    EXPECT_TRUE(allCalls().empty());
}

TEST_F(Lifecycle, CopyMadeAtRunTimeStartsLikeAnAddedObject) {
    ProbeComponent* maker = nullptr;
    SceneObject* original = nullptr;
    SceneObject* copy = nullptr;
    start([&](Scene& scene) {
        maker = &addProbe(scene, "Maker");
        original = &scene.createObject("Template");
        // The copy's probe records under the same name in the same list. The template stays
        // inactive and records nothing, so each "Copied" entry comes from the copy.
        original->addComponent<ProbeComponent>("Copied", calls);
        addProbe(scene, "CopiedChild", original);
        original->setActive(false);
    });
    maker->on("tick", [&] {
        if (runtime().frameCount() != 1) return;
        copy = &scene().copyObject(*original);
        copy->setActive(true);
    });
    calls.clear();

    step(2);

    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->childCount(), 1);
    // The copy is made and activated during the tick of frame 1, so it is created and enabled at
    // once but set up only in frame 2, just like an added object.
    EXPECT_EQ(callsOf("Copied", 1), (Calls{"create", "enable"}));
    EXPECT_EQ(callsOf("CopiedChild", 1), (Calls{"create", "enable"}));
    EXPECT_EQ(callsOf("Copied", 2), (Calls{"setUp", "tick", "lateTick"}));
    // Activating the copy must leave the template switched off.
    EXPECT_FALSE(original->activeSelf());
}

}  // namespace
}  // namespace engine::test
