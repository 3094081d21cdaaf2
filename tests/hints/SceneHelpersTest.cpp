// The scene helpers that no shipped scene places yet, each by its main rule:
// the follow camera, the hand forwarder and the two-point guide line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LineDrawer.h"
#include "hints/HelperSplit.h"
#include "hints/LineRendererPath.h"
#include "hints/TrainCamera.h"
#include "support/GameFixture.h"

namespace {

const char* tutorialLevel = R"(snakegrid-level 1
size 5 5
exit 4,4 up
snake 1 1,2 0,2 0,1
snake 2 3,2 4,2 4,1
hands 2
)";

float angleBetween(glm::vec3 a, glm::vec3 b) {
    return std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f));
}

// The aim is fixed in the target's own axes: turned a quarter about z, the
// target's right axis is world +y.
struct CameraRig {
    explicit CameraRig(GameFixture& game, float speed) {
        engine::Scene& scene = game.scene();
        target = &scene.createObject("Train");
        target->setPosition({5.0f, 0.0f, 10.0f});
        target->setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
        engine::SceneObject& cameraObject = scene.createObject("FollowCamera");
        cameraObject.setPosition({0.0f, 0.0f, 0.0f});
        camera = &cameraObject;
        auto& follow = cameraObject.addComponent<TrainCamera>();
        follow.target = target;
        follow.offset = {2.0f, 0.0f, 0.0f};
        follow.speed = speed;
    }
    glm::vec3 aim() const { return target->position() + glm::vec3(0.0f, 2.0f, 0.0f); }

    engine::SceneObject* target = nullptr;
    engine::SceneObject* camera = nullptr;
};

TEST(TrainCamera, AFastCameraLooksStraightAtTheAimAndNeverMoves) {
    GameFixture game(tutorialLevel);
    CameraRig rig(game, 1000.0f);
    game.frames(1);
    EXPECT_LT(angleBetween(rig.camera->forward(), rig.aim() - rig.camera->position()), 1e-3f);
    EXPECT_EQ(rig.camera->position(), glm::vec3(0.0f));
}

// With speed 1 each late tick closes frame time x speed, a sixtieth, of the
// remaining angle.
TEST(TrainCamera, TurnsByTheFrameTimesSpeedOfTheRemainingAngle) {
    GameFixture game(tutorialLevel);
    CameraRig rig(game, 1.0f);
    game.frames(1);  // the component's first frame: set-up and a first turn
    const float before = angleBetween(rig.camera->forward(), rig.aim());
    game.frames(1);
    const float after = angleBetween(rig.camera->forward(), rig.aim());
    EXPECT_NEAR(after, before * (1.0f - 1.0f / 60.0f), 1e-3f);
    EXPECT_GT(before, 0.1f);
}

struct HandOperation {
    const char* name;
    void (HelperSplit::*operation)();
    const char* hand;
    bool visibleAfter;
};

// Failures name the case rather than print its bytes.
void PrintTo(const HandOperation& c, std::ostream* out) {
    *out << c.name;
}

class HelperSplitTest : public ::testing::TestWithParam<HandOperation> {};

// Each operation forwards to the level's HandTut; the other hand stays as it was.
TEST_P(HelperSplitTest, ForwardsToTheLevelsHands) {
    const HandOperation& c = GetParam();
    GameFixture game(tutorialLevel);
    auto& split = game.scene().createObject("Split").addComponent<HelperSplit>();
    game.object("HandHelper")->setActive(!c.visibleAfter);
    game.object("HandHelper2")->setActive(!c.visibleAfter);
    (split.*c.operation)();
    EXPECT_EQ(game.object(c.hand)->activeSelf(), c.visibleAfter);
    const char* other = std::string(c.hand) == "HandHelper" ? "HandHelper2" : "HandHelper";
    EXPECT_EQ(game.object(other)->activeSelf(), !c.visibleAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, HelperSplitTest,
    ::testing::Values(
        HandOperation{"DisableHand1", &HelperSplit::DisableHand1, "HandHelper", false},
        HandOperation{"DisableHand2", &HelperSplit::DisableHand2, "HandHelper2", false},
        HandOperation{"EnableHand1", &HelperSplit::EnableHand1, "HandHelper", true},
        HandOperation{"EnableHand2", &HelperSplit::EnableHand2, "HandHelper2", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HelperSplit, ALevelWithoutHandsIgnoresIt) {
    GameFixture game("snakegrid-level 1\nsize 4 3\nexit 3,1 right\nsnake 1 2,1 1,1 0,1\n");
    auto& split = game.scene().createObject("Split").addComponent<HelperSplit>();
    split.DisableHand1();
    split.EnableHand2();
    EXPECT_EQ(game.object("HandHelper"), nullptr);
}

// The line's two points follow its two end objects, in the frame they move.
TEST(LineRendererPath, TheLineEndsFollowTheirObjectsEveryFrame) {
    GameFixture game(tutorialLevel);
    engine::Scene& scene = game.scene();
    engine::SceneObject& from = scene.createObject("From");
    engine::SceneObject& to = scene.createObject("To");
    from.setPosition({1.0f, 2.0f, 0.0f});
    to.setPosition({3.0f, 4.0f, 0.0f});
    engine::SceneObject& guide = scene.createObject("Guide");
    auto& line = guide.addComponent<engine::LineDrawer>();
    line.setPositionCount(2);
    auto& path = guide.addComponent<LineRendererPath>();
    path.origin = &from;
    path.Destination = &to;
    game.frames(1);
    EXPECT_EQ(line.getPosition(0), from.position());
    EXPECT_EQ(line.getPosition(1), to.position());

    to.setPosition({-2.0f, 7.0f, 0.0f});
    game.frames(1);
    EXPECT_EQ(line.getPosition(1), glm::vec3(-2.0f, 7.0f, 0.0f));
    EXPECT_EQ(line.positionCount(), 2);
}

}  // namespace
