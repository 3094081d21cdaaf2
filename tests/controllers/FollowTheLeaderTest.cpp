// The follow-the-leader snake: growth at set-up, the head's motion and
// steering, and the all-or-nothing half-way follow of its parts.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "ControllerFixture.h"
#include "controllers/SnakeMovement.h"

namespace engine::test {
namespace {

// Far from the world origin, so that a turn seen from there is nearly a line.
const glm::vec3 headStart{0, 0, 1000};

class FollowTest : public ControllerFixture {
protected:
    // The head faces +z; parts are placed behind it at the given offsets.
    void startSnake(std::vector<glm::vec3> partOffsets, int startSize = 0,
                    glm::quat headRotation = glm::quat(1, 0, 0, 0)) {
        start([=, this](Scene& scene) {
            SceneObject& holder = scene.createObject("Follow");
            snake_ = &holder.addComponent<SnakeMovement>();
            SceneObject& head = scene.createObject("Head", &holder);
            head.setPosition(headStart);
            head.setRotation(headRotation);
            snake_->bodyParts.push_back(&head);
            for (const glm::vec3& offset : partOffsets) {
                SceneObject& part = scene.createObject("Part", &holder);
                part.setPosition(headStart + offset);
                snake_->bodyParts.push_back(&part);
            }
            SceneObject& bodyTemplate = scene.createObject("BodyTemplate");
            bodyTemplate.setActive(false);
            snake_->bodyTemplate = &bodyTemplate;
            snake_->startSize = startSize;
        });
    }
    glm::vec3 part(int index) const { return snake_->bodyParts[index]->position(); }
    SnakeMovement* snake_ = nullptr;
};

// Factor = 1/60 x gap / 0.25 x 1 passes 0.5 once the gap exceeds 7.5.
TEST_F(FollowTest, APartMovesOnlyPastAGapOfSevenAndAHalfAtSixtyFrames) {
    for (const float gap : {7.4f, 7.6f}) {
        SCOPED_TRACE(gap);
        startSnake({{0, 0, -gap}});
        const glm::vec3 head = part(0);
        EXPECT_NEAR(head.z, headStart.z + 1.0f / 60.0f, 1e-3f);
        const float moved = glm::distance(part(1), headStart + glm::vec3(0, 0, -gap));
        if (gap < 7.5f) {
            EXPECT_EQ(moved, 0.0f);
        } else {
            EXPECT_NEAR(moved, (gap + 1.0f / 60.0f) / 2, 1e-2f);
        }
    }
}

TEST_F(FollowTest, HoldingWDoublesSpeedAndFactor) {
    for (const bool w : {false, true}) {
        SCOPED_TRACE(w);
        startSnake({{0, 0, -3.8f}});
        holdKey(Key::W, w);
        const glm::vec3 before = part(1);
        step();
        EXPECT_NEAR(part(0).z - headStart.z, (w ? 3.0f : 2.0f) / 60.0f, 1e-3f);
        EXPECT_EQ(part(1) != before, w);
        holdKey(Key::W, false);
    }
}

TEST_F(FollowTest, HorizontalAxisTurnsTheHeadFiftyDegreesASecond) {
    startSnake({});
    const glm::vec3 forward = snake_->bodyParts[0]->forward();
    runtime().input().setAxis("Horizontal", 0.0f);
    step(30);
    EXPECT_NEAR(glm::dot(snake_->bodyParts[0]->forward(), forward), 1.0f, 1e-5f);
    runtime().input().setAxis("Horizontal", 1.0f);
    step();
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(snake_->bodyParts[0]->forward(), forward))),
                50.0f / 60.0f, 0.01f);
    step(59);
    const float degrees =
        glm::degrees(std::acos(glm::dot(snake_->bodyParts[0]->forward(), forward)));
    EXPECT_NEAR(degrees, 50.0f, 0.1f);
    EXPECT_GT(snake_->bodyParts[0]->forward().x, 0.0f);
    // Half the axis the other way turns half as fast, back towards the start.
    runtime().input().setAxis("Horizontal", -0.5f);
    step(60);
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(snake_->bodyParts[0]->forward(), forward))), 25.0f,
                0.1f);
}

TEST_F(FollowTest, StartSizeGrowsPartsAtTheHeadUnderTheSnake) {
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    startSnake({}, 4, turned);
    ASSERT_EQ(snake_->bodyParts.size(), 4u);
    for (int i = 1; i < 4; ++i) {
        const SceneObject& grown = *snake_->bodyParts[i];
        EXPECT_EQ(grown.parent(), &snake_->object());
        EXPECT_TRUE(grown.activeSelf());
        EXPECT_NEAR(glm::distance(grown.position(), headStart), 0.0f, 1e-3f);
        EXPECT_NEAR(std::abs(glm::dot(grown.rotation(), turned)), 1.0f, 1e-5f) << "the head's";
    }
}

TEST_F(FollowTest, APartsTargetHeightIsTheHeads) {
    startSnake({{0, 0, -8.0f}, {0, 5.0f, -16.0f}});
    EXPECT_NEAR(part(1).y, 0.0f, 1e-3f);
    EXPECT_LT(part(2).y, 5.0f * 0.6f);

    // Both parts above the head: part 2 aims at the head's height, not at the
    // height that part 1 has reached (half-way down, 3).
    startSnake({{0, 6.0f, -8.0f}, {0, 6.0f, -16.0f}});
    EXPECT_NEAR(part(1).y, 3.0f, 0.05f);
    EXPECT_NEAR(part(2).y, 3.0f, 0.05f);
}

// The head moves by the smoothed frame time: one long frame after short ones
// moves it less than the long frame alone would.
TEST_F(FollowTest, TheHeadMovesByTheSmoothedFrameTime) {
    startSnake({});
    step(10);
    const float before = part(0).z;
    runtime().frame(0.1);
    const float advance = part(0).z - before;
    EXPECT_GT(advance, 1.0f / 60.0f);
    EXPECT_LT(advance, 0.05f);
}

}  // namespace
}  // namespace engine::test
