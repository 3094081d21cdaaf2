// The exit run: a snake that enters the exit runs out along the path, turns
// at the way point and is switched off two seconds after the disable volume.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "board/SnakeClass.h"
#include "support/GameFixture.h"

namespace {

const char* oneSnake = R"(snakegrid-level 1
size 4 3
exit 3,1 right
snake 1 2,1 1,1 0,1
)";

TEST(ExitRun, TheHeadRunsToTheWayPointThenTurnsRight) {
    GameFixture game(oneSnake);
    game.press({2, 1});
    game.moveTo({3, 1});
    EXPECT_EQ(game.soundCount("exitSound"), 0);
    game.release();  // the next physics step sees the head in the exit volume
    EXPECT_EQ(game.soundCount("exitSound"), 1);
    EXPECT_TRUE(game.component<SnakeClass>("Snake1")->finished());
    EXPECT_FALSE(game.object("Cursor")->activeSelf());

    // Exit right: way point at 6,1; the right turn of "right" is "down".
    EXPECT_EQ(game.position("WayPointR1"), glm::vec3(6, 1, 0));
    EXPECT_EQ(game.position("EndPointR1"), glm::vec3(6, -11, 0));
    game.runSeconds(0.5);
    const glm::vec3 head = game.position("Snake1");
    EXPECT_LT(head.y, 1.0f);  // turned toward the end point
    EXPECT_GT(head.x, 5.0f);
}

// The pointer goes on to the cell above the exit in the frame the head's
// escape is counted: the snake must not step there, it runs out straight.
TEST(ExitRun, ACountedSnakeTakesNoFurtherStep) {
    GameFixture game(oneSnake);
    game.press({2, 1});
    game.moveTo({3, 1});
    game.moveTo({3, 2});
    EXPECT_TRUE(game.component<SnakeClass>("Snake1")->finished());
    EXPECT_EQ(game.soundCount("moveSound"), 1);
    game.frames(5);
    const glm::vec3 head = game.position("Snake1");
    EXPECT_EQ(head.y, 1.0f);
    EXPECT_GT(head.x, 3.0f);
    EXPECT_EQ(game.position("SnakeHead").y, 1.0f);
}

// A 25-cell snake whose head is next to the exit: 23 body markers, so that
// markers 16 and on sit where the step left them and 21 and 22 never run.
const char* longSnake = R"(snakegrid-level 1
size 6 5
exit 5,4 right
snake 1 4,4 3,4 2,4 1,4 0,4 0,3 1,3 2,3 3,3 4,3 5,3 5,2 4,2 3,2 2,2 1,2 0,2 0,1 1,1 2,1 3,1 4,1 5,1 5,0 4,0
)";

glm::vec3 stepToward(glm::vec3 from, glm::vec3 to, float distance) {
    const glm::vec3 way = to - from;
    const float length = glm::length(way);
    return length <= distance ? to : from + way * (distance / length);
}

std::vector<glm::vec3> trail(GameFixture& game) {
    std::vector<glm::vec3> markers{game.position("Snake1"), game.position("SnakeHead")};
    for (int k = 0; k < 23; ++k) markers.push_back(game.position("SnakeBody" + std::to_string(k)));
    return markers;
}

void expectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-4f)
        << what << " at " << actual.x << "," << actual.y << " not " << expected.x << ","
        << expected.y;
}

// Each frame of the run the head goes 10.5 units a second toward its target;
// then, front to back, every marker up to body marker 20 goes 10 a second
// toward the marker in front as already moved this frame.
void expectOneFrameOfRun(const std::vector<glm::vec3>& before, const std::vector<glm::vec3>& after,
                         glm::vec3 target) {
    const float frame = 1.0f / 60.0f;
    expectNear(after[0], stepToward(before[0], target, 10.5f * frame), "head");
    for (std::size_t k = 1; k < before.size(); ++k) {
        const glm::vec3 expected =
            k <= 22 ? stepToward(before[k], after[k - 1], 10.0f * frame) : before[k];
        expectNear(after[k], expected, "marker " + std::to_string(k));
    }
}

TEST(ExitRun, HeadAndMarkersRunAtTheirSpeedsInFollowOrderOnBothLegs) {
    GameFixture game(longSnake);
    game.drag({4, 4}, {5, 4});  // the release frame is the run's first
    const glm::vec3 wayPoint = game.position("WayPointR1");
    const glm::vec3 endPoint = game.position("EndPointR1");
    ASSERT_EQ(wayPoint, glm::vec3(8, 4, 0));
    for (int frame = 0; frame < 5; ++frame) {
        const std::vector<glm::vec3> before = trail(game);
        game.frames(1);
        expectOneFrameOfRun(before, trail(game), wayPoint);
    }
    // Markers 16 and on kept their cells at the step: 16 is two cells behind
    // 15, and 21 and 22 have not moved at all.
    expectNear(game.position("SnakeBody21"), glm::vec3(5, 0, 0), "marker 21");
    expectNear(game.position("SnakeBody22"), glm::vec3(4, 0, 0), "marker 22");

    // On to the turn volume, then a few frames of the second leg.
    for (int frame = 0; frame < 60 && game.position("Snake1").y >= 4.0f; ++frame) game.frames(1);
    ASSERT_LT(game.position("Snake1").y, 4.0f);
    for (int frame = 0; frame < 5; ++frame) {
        const std::vector<glm::vec3> before = trail(game);
        game.frames(1);
        expectOneFrameOfRun(before, trail(game), endPoint);
    }
}

TEST(ExitRun, TheSnakeGroupGoesOffTwoSecondsAfterTheDisableVolume) {
    GameFixture game(oneSnake);
    game.drag({2, 1}, {3, 1});
    long entered = -1;
    for (int i = 0; i < 120 && entered < 0; ++i) {
        game.frames(1);
        if (game.position("Snake1").y <= -2.5f + 0.5f) entered = game.frame();
    }
    ASSERT_GE(entered, 0);
    game.runSeconds(1.9);
    EXPECT_TRUE(game.object("Snake1Group")->activeSelf());
    game.runSeconds(0.2);
    EXPECT_FALSE(game.object("Snake1Group")->activeSelf());
    EXPECT_FALSE(game.object("Snake1")->activeInHierarchy());
}

TEST(ExitRun, ALeftExitCountsButDoesNotRun) {
    GameFixture game(R"(snakegrid-level 1
size 5 3
exit 4,1 right
snake 1 2,1 1,1 0,1
exit-left 2,2
)");
    game.drag({2, 1}, {2, 2});
    game.runSeconds(1.0);
    EXPECT_GE(game.frameOfLog("1 SnakeEscaped From the Box"), 0);
    EXPECT_EQ(game.soundCount("exitSound"), 0);
    EXPECT_FALSE(game.object("Cursor")->activeSelf());
    EXPECT_EQ(game.position("Snake1"), glm::vec3(2, 2, 0));
    // The level's only snake: its escape wins the level.
    EXPECT_GE(game.frameOfLog("onlyonce"), 0);
    // Counted and stuck: it can no longer be moved.
    game.drag({2, 2}, {3, 2});
    EXPECT_EQ(game.position("Snake1"), glm::vec3(2, 2, 0));
}

TEST(ExitRun, ASecondSnakeWaitsUntilTheFirstHasRunOut) {
    GameFixture game(R"(snakegrid-level 1
size 5 3
exit 4,1 right
snake 1 3,1 2,1 1,1 0,1
snake 2 4,2 3,2 2,2
)");
    // Snake 2's way down into the exit is blocked while snake 1's body is there.
    game.drag({3, 1}, {4, 1});
    game.press({4, 2});
    game.moveTo({4, 1});
    EXPECT_EQ(game.position("Snake2"), glm::vec3(4, 2, 0));
    game.release();
    game.runSeconds(1.0);
    game.drag({4, 2}, {4, 1});
    game.frames(2);
    EXPECT_GE(game.frameOfLog("2 SnakeEscaped From the Box"), 0);
}

}  // namespace
