// The keyboard step mover and the drag-event mover: which key wins, how long
// a step takes, and how a finished drag is logged and classified.
#include <gtest/gtest.h>

#include "ControllerFixture.h"
#include "controllers/FixedDistanceMovement.h"
#include "controllers/Movement.h"
#include "engine/input/PointerRouter.h"

namespace engine::test {
namespace {

class MovementTest : public ControllerFixture {
protected:
    void startMover(glm::vec3 gridSize) {
        start([=, this](Scene& scene) {
            mover_ = &scene.createObject("Mover");
            movement_ = &mover_->addComponent<Movement>();
            movement_->gridSize = gridSize;
        });
    }
    SceneObject* mover_ = nullptr;
    Movement* movement_ = nullptr;
};

TEST_F(MovementTest, WBeatsDAndStepsOneCellAtATimeWhileHeld) {
    startMover({1, 1, 0});
    holdKey(Key::W, true);
    holdKey(Key::D, true);
    step(12);
    EXPECT_EQ(mover_->position(), glm::vec3(0, 1, 0));
    EXPECT_EQ(countOfLog("is Moving"), 1);
    EXPECT_EQ(countOfLog("isMoving = True"), 1);
    step(12);
    EXPECT_EQ(mover_->position(), glm::vec3(0, 2, 0));
    holdKey(Key::W, false);
    step(12);
    EXPECT_EQ(mover_->position(), glm::vec3(1, 2, 0));
}

// Speed 5 over a cell of 1: 0.2 s, that is 12 frames at 1/60 s, the last one
// landing exactly on the target; releasing the key does not stop a step.
TEST_F(MovementTest, AStepTakesAFifthOfASecondAndEndsOnTheTarget) {
    startMover({1, 1, 0});
    holdKey(Key::S, true);
    const long started = nextFrame();
    step();
    holdKey(Key::S, false);
    step(10);
    EXPECT_TRUE(movement_->moving());
    EXPECT_GT(mover_->position().y, -1.0f);
    step();
    EXPECT_FALSE(movement_->moving());
    EXPECT_EQ(mover_->position(), glm::vec3(0, -1, 0));
    EXPECT_EQ(runtime().log().frameOf("isMoving = True"), started + 11);
}

TEST_F(MovementTest, AZeroGridSizeArrivesInTheFrameItStarts) {
    startMover({0, 1, 0});
    holdKey(Key::A, true);
    const long frame = nextFrame();
    step();
    EXPECT_EQ(runtime().log().frameOf("is Moving"), frame);
    EXPECT_EQ(runtime().log().frameOf("isMoving = True"), frame);
    EXPECT_FALSE(movement_->moving());
    EXPECT_EQ(mover_->position(), glm::vec3(0));
}

class FixedDistanceMovementTest : public ControllerFixture {
protected:
    void SetUp() override {
        start([this](Scene& scene) {
            mover_ = &scene.createObject("Mover").addComponent<FixedDistanceMovement>();
        });
    }
    // The last line OnEndDrag logs: the direction it classified.
    std::string classify(glm::vec2 press, glm::vec2 end) {
        mover_->OnEndDrag(PointerEvent{end, press, {}});
        return infoLines().back();
    }
    FixedDistanceMovement* mover_ = nullptr;
};

TEST_F(FixedDistanceMovementTest, EndOfDragLogsPositionsAndTheUnitVector) {
    mover_->OnEndDrag(PointerEvent{{130, 340}, {100, 300}, {}});
    EXPECT_EQ(infoLines(), (std::vector<std::string>{"Press position + (100.0, 300.0)",
                                                     "End position + (130.0, 340.0)",
                                                     "norm + (0.6, 0.8, 0.0)", "Up"}));
}

TEST_F(FixedDistanceMovementTest, DragDirectionTiesGoVerticalAndZeroIsDown) {
    struct Case {
        glm::vec2 travel;
        const char* direction;
    };
    const Case cases[] = {{{10, 10}, "Up"},     {{-10, -10}, "Down"}, {{-1, 0}, "Left"},
                          {{0, 0}, "Down"},     {{5, -3}, "Right"},   {{-3, 5}, "Up"},
                          {{-10, 9.9f}, "Left"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.travel.x << "," << c.travel.y);
        EXPECT_EQ(classify({200, 200}, glm::vec2(200, 200) + c.travel), c.direction);
    }
    EXPECT_EQ(infoLines()[14], "norm + (0.0, 0.0, 0.0)");
}

// On the screen-space layer world units are pixels: every drag event halves
// the distance to the pointer; the end of the drag does not reach OnEndDrag.
TEST_F(FixedDistanceMovementTest, DragEventsHalveTheDistanceToThePointer) {
    start([this](Scene& scene) {
        SceneObject& object = scene.createObject("Mover");
        object.setLayer(PointerRouter::screenSpaceLayer);
        object.setPosition({100, 100, 0});
        object.addComponent<BoxCollider>(glm::vec3(80, 80, 1));
        mover_ = &object.addComponent<FixedDistanceMovement>();
    });
    press({100, 100});
    dragTo({300, 100});
    EXPECT_EQ(mover_->object().position(), glm::vec3(200, 100, 0));
    dragTo({300, 100});
    EXPECT_EQ(mover_->object().position(), glm::vec3(200, 100, 0));
    dragTo({300, 140});
    EXPECT_EQ(mover_->object().position(), glm::vec3(250, 120, 0));
    release();
    EXPECT_TRUE(infoLines().empty());
}

}  // namespace
}  // namespace engine::test
