// Trigger enter, stay and exit calls reaching components through the runtime:
// timing in the frame, switching one side off, destroying one side.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/physics/BoxCollider.h"

namespace engine::test {
namespace {

using Calls = std::vector<std::string>;
using Frames = std::vector<long>;

// Five units from the origin is well clear of the unit box of Cell, while a quarter of a unit
// leaves the two boxes overlapping.
const glm::vec3 apart{5.0f, 0.0f, 0.0f};
const glm::vec3 inside{0.25f, 0.0f, 0.0f};

// "Cell" is a trigger volume at the origin; "Mover" a solid box under the
// object "Rig", starting where the test says.
class TriggerDispatch : public EngineFixture {
protected:
    // The expectations count frames from here: starting already runs frame 0, so the first step()
    // after this call is frame 1. An overlap present in the scene as built is therefore met before
    // any step.
    void startScene(glm::vec3 moverAt, bool cellIsTrigger = true) {
        start([&](Scene& scene) {
            cell_ = &addProbe(scene, "Cell").object();
            cell_->addComponent<BoxCollider>(glm::vec3(1.0f), cellIsTrigger);
            rig_ = &scene.createObject("Rig");
            // Mover hangs under Rig, so moving Rig or switching it off acts on Mover's collider
            // without touching Mover itself.
            mover_ = &addProbe(scene, "Mover", rig_).object();
            mover_->addComponent<BoxCollider>(glm::vec3(1.0f));
            mover_->setPosition(moverAt);
        });
    }

    // Trigger calls only, without the frame calls around them.
    std::vector<std::string> contactsOf(std::string_view probe) const {
        std::vector<std::string> found;
        for (const std::string& call : callsOf(probe)) {
            if (call.starts_with("trigger")) found.push_back(call);
        }
        return found;
    }

    // Plain pointers to objects of the scene. A test that destroys one does not use its pointer
    // afterwards and asks for the recorded calls by name instead.
    SceneObject* cell_ = nullptr;
    SceneObject* rig_ = nullptr;
    SceneObject* mover_ = nullptr;
};

// Frame 1 runs apart, the move in makes frames 2, 3 and 4 overlap, and the move out shows in frame
// 5. Frame 6 runs as well, to show that the exit is not repeated.
TEST_F(TriggerDispatch, EnterStayAndExitArriveAtTheStartOfTheFrameAfterTheMove) {
    startScene(apart);
    step();
    mover_->setPosition(inside);
    step(3);
    mover_->setPosition(apart);
    step(2);

    // The frame that brings the enter also brings the first stay, and both come ahead of that
    // frame's tick.
    EXPECT_EQ(callsOf("Cell", 2),
              (Calls{"triggerEnter:Mover", "triggerStay:Mover", "tick", "lateTick"}));
    EXPECT_EQ(framesOf("Cell", "triggerStay:Mover"), (Frames{2, 3, 4}));
    EXPECT_EQ(framesOf("Cell", "triggerExit:Mover"), (Frames{5}));
    EXPECT_EQ(contactsOf("Mover"),
              (Calls{"triggerEnter:Cell", "triggerStay:Cell", "triggerStay:Cell",
                     "triggerStay:Cell", "triggerExit:Cell"}));
}

TEST_F(TriggerDispatch, OverlapAtBuildEntersInTheFirstFrame) {
    startScene(inside);

    EXPECT_EQ(framesOf("Cell", "triggerEnter:Mover"), (Frames{0}));
    EXPECT_EQ(framesOf("Mover", "triggerEnter:Cell"), (Frames{0}));
}

TEST_F(TriggerDispatch, MovingTheParentCarriesTheColliderIn) {
    startScene(apart);
    // Rig moves by 0.25 - 5 = -4.75, which takes Mover from x = 5 to x = 0.25 with its own
    // position left alone.
    rig_->setPosition(inside - apart);
    step();

    EXPECT_EQ(framesOf("Cell", "triggerEnter:Mover"), (Frames{1}));
}

// Contacts are handled before the ticks, so a move made in the tick of frame 2 comes too late for
// that frame and gives its enter in frame 3.
TEST_F(TriggerDispatch, MoveInsideATickIsSeenByTheNextFrame) {
    startScene(apart);
    scene().find("Cell")->getComponent<ProbeComponent>()->on("tick", [this] {
        if (runtime().frameCount() == 2) mover_->setPosition(inside);
    });
    step(3);

    EXPECT_EQ(framesOf("Cell", "triggerEnter:Mover"), (Frames{3}));
}

// At least one side has to be a trigger. The boxes overlap at the start, part, and meet again, so
// neither an overlap at build nor a new one gives a call.
TEST_F(TriggerDispatch, SolidBoxesDoNotTrigger) {
    startScene(inside, false);
    step(2);
    mover_->setPosition(apart);
    step();
    mover_->setPosition(inside);
    step();

    EXPECT_TRUE(contactsOf("Cell").empty());
    EXPECT_TRUE(contactsOf("Mover").empty());
}

TEST_F(TriggerDispatch, OnlyActiveEnabledComponentsOfTheObjectHearIt) {
    startScene(apart);
    // A second probe on the same object as Cell, writing to the same record under its own name, so
    // that a call reaching it would be seen.
    ProbeComponent& off = cell_->addComponent<ProbeComponent>("CellOff", calls);
    off.setEnabled(false);
    // The child has a probe but no collider of its own, which shows that contacts are not passed
    // down from the parent.
    addProbe(scene(), "CellChild", cell_);
    mover_->setPosition(inside);
    step();

    EXPECT_EQ(contactsOf("Cell"), (Calls{"triggerEnter:Mover", "triggerStay:Mover"}));
    EXPECT_TRUE(contactsOf("CellOff").empty());
    EXPECT_TRUE(contactsOf("CellChild").empty());
    EXPECT_TRUE(contactsOf("Rig").empty());
}

// Switching one side off: the other side hears the exit in the next frame,
// the switched-off side hears nothing; switched on again, both enter again.
class TriggerSideSwitchedOff : public TriggerDispatch,
                               public ::testing::WithParamInterface<std::string> {};

// Frames 0 to 2 overlap, 3 to 5 run with one side off, and frame 6 has it on again. The hearing
// side so gets its exit in 3 and a second enter in 6, and the quiet side gets the second enter
// without an exit between.
TEST_P(TriggerSideSwitchedOff, OtherSideHearsTheExitAndLaterTheEnter) {
    startScene(inside);
    SceneObject* switched = scene().find(GetParam());
    const bool cellSide = GetParam() == "Cell";
    const std::string quiet = cellSide ? "Cell" : "Mover";
    const std::string hearing = cellSide ? "Mover" : "Cell";
    const std::string hearingExit = "triggerExit:" + quiet;
    step(2);

    switched->setActive(false);
    step(3);
    switched->setActive(true);
    step();

    EXPECT_EQ(framesOf(hearing, hearingExit), (Frames{3}));
    EXPECT_EQ(framesOf(hearing, "triggerEnter:" + quiet), (Frames{0, 6}));
    EXPECT_EQ(framesOf(hearing, "triggerStay:" + quiet), (Frames{0, 1, 2, 6}));
    EXPECT_EQ(framesOf(quiet, "triggerExit:" + hearing), Frames{});
    EXPECT_EQ(framesOf(quiet, "triggerEnter:" + hearing), (Frames{0, 6}));
}

// Rig has no collider here; switching it off must silence Mover below it, so this case expects the
// same calls as the Mover case.
INSTANTIATE_TEST_SUITE_P(Sides, TriggerSideSwitchedOff, ::testing::Values("Cell", "Mover", "Rig"));

// destroy() does not act at once: Mover still gives a stay at the start of frame 3 and leaves
// later in that frame, so stay and exit both fall in frame 3.
TEST_F(TriggerDispatch, DestroyedSideGivesItsPartnerOneExitAndNoMoreCalls) {
    startScene(inside);
    step(2);
    scene().destroy(*mover_);
    step(3);

    EXPECT_EQ(framesOf("Cell", "triggerExit:Mover"), (Frames{3}));
    EXPECT_EQ(framesOf("Cell", "triggerStay:Mover"), (Frames{0, 1, 2, 3}));
    EXPECT_EQ(callsOf("Mover").back(), "destroy");
    EXPECT_EQ(countOf("Mover", "triggerExit:Cell"), 0);
}

// The exit call of one leaving partner takes another one out at once: each
// gives one exit, and neither is heard of again.
TEST_F(TriggerDispatch, ExitCallThatDestroysAnotherPartnerGivesOneExitEach) {
    startScene(inside);
    SceneObject& other = addProbe(scene(), "Other").object();
    other.addComponent<BoxCollider>(glm::vec3(1.0f));
    // Other sits on the far side of the origin at x = -0.25 and overlaps Cell. It is added after
    // frame 0, so its stays begin in frame 1.
    other.setPosition(-inside);
    step(2);
    cell_->getComponent<ProbeComponent>()->on("triggerExit:Mover",
                                              [&] { scene().destroyNow(other); });
    // The exit for Mover is called from inside this destroyNow, and its handler destroys Other
    // while the first removal is still going on. The two steps after it would show a repeated exit
    // or a late stay.
    scene().destroyNow(*mover_);
    step(2);

    EXPECT_EQ(countOf("Cell", "triggerExit:Mover"), 1);
    EXPECT_EQ(countOf("Cell", "triggerExit:Other"), 1);
    EXPECT_EQ(framesOf("Cell", "triggerStay:Other"), (Frames{1, 2}));
    EXPECT_EQ(framesOf("Cell", "triggerStay:Mover"), (Frames{0, 1, 2}));
}

// Two reasons to end the contact come before the next frame runs, and they must still add up to
// one exit.
TEST_F(TriggerDispatch, SwitchedOffThenDestroyedGivesOneExit) {
    startScene(inside);
    step();
    mover_->setActive(false);
    scene().destroy(*mover_);
    step(3);

    EXPECT_EQ(countOf("Cell", "triggerExit:Mover"), 1);
}

TEST_F(TriggerDispatch, DestroyedAtOnceInsideItsOwnEnterCall) {
    startScene(apart);
    ProbeComponent* cellProbe = cell_->getComponent<ProbeComponent>();
    cellProbe->on("triggerEnter:Mover", [this] { scene().destroyNow(*mover_); });
    mover_->setPosition(inside);
    step(3);

    // Cell hears the enter first and destroys Mover in it. The exit follows, no stay comes
    // between, and Mover's own enter is not delivered any more.
    EXPECT_EQ(contactsOf("Cell"), (Calls{"triggerEnter:Mover", "triggerExit:Mover"}));
    EXPECT_TRUE(contactsOf("Mover").empty());
    EXPECT_EQ(callsOf("Mover").back(), "destroy");
}

}  // namespace
}  // namespace engine::test
