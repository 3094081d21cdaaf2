// The exit run: a snake that enters the exit runs out along the path, turns
// at the way point and is switched off two seconds after the disable volume.
#include <gtest/gtest.h>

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
    EXPECT_EQ(game.position("Snake1"), glm::vec3(2, 2, 0));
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
