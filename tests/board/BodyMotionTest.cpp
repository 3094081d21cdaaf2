// The drawn nodes and the cursor glide after the trail once a snake moved.
#include <gtest/gtest.h>

#include "support/GameFixture.h"

namespace {

const char* oneSnake = R"(snakegrid-level 1
size 6 6
exit 5,5 right
snake 1 1,2 1,1 1,0
)";

void expectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(BodyMotion, NothingGlidesBeforeTheFirstStep) {
    GameFixture game(oneSnake);
    game.frames(10);
    expectNear(game.position("Node0"), {1, 2, 0});
    expectNear(game.position("Cursor"), {1, 2, -0.4f});
}

TEST(BodyMotion, NodesCloseAQuarterAndTheCursorFiveSixthsPerFrame) {
    GameFixture game(oneSnake);
    game.press({1, 2});
    game.moveTo({2, 2});  // the step and the first glide happen in this frame
    // speed 15 x 1/60 s = 0.25 of the way; cursor 50 x 1/60 = 5/6.
    expectNear(game.position("Node0"), {1.25f, 2, 0});
    expectNear(game.position("Node1"), {1, 1.25f, 0});
    expectNear(game.position("Node2"), {1, 0.25f, 0});
    expectNear(game.position("Cursor"), {1 + 5.0f / 6.0f, 2, -0.4f});
    game.frames(60);
    expectNear(game.position("Node0"), {2, 2, 0});
    expectNear(game.position("Cursor"), {2, 2, -0.4f});
}

TEST(BodyMotion, ALongFrameLandsNodesOnTheirTargets) {
    GameFixture game(oneSnake);
    game.press({1, 2});
    game.runtime().input().setPointerPosition(game.cellPoint(2, 2));
    game.runtime().frame(1.0 / 10.0);  // 15 x 0.1 > 1: clamped
    expectNear(game.position("Node0"), {2, 2, 0});
    expectNear(game.position("Node1"), {1, 2, 0});
    expectNear(game.position("Node2"), {1, 1, 0});
}

TEST(BodyMotion, NodesBeyondTwentyNeverMove) {
    // A 24-cell snake: nodes 21 to 23 stay where they were laid.
    GameFixture game(R"(snakegrid-level 1
size 6 8
exit 5,7 up
snake 1 0,4 0,3 1,3 2,3 3,3 4,3 5,3 5,2 4,2 3,2 2,2 1,2 0,2 0,1 1,1 2,1 3,1 4,1 5,1 5,0 4,0 3,0 2,0 1,0
)");
    const glm::vec3 node20 = game.position("Node20");
    const glm::vec3 node21 = game.position("Node21");
    game.drag({0, 4}, {0, 5});
    game.frames(60);
    EXPECT_EQ(game.position("Node21"), node21);
    EXPECT_EQ(game.position("Node23"), glm::vec3(1, 0, 0));
    EXPECT_EQ(game.position("Node20"), node20);  // its marker (body 18) is not stepped
    expectNear(game.position("Node17"), game.position("SnakeBody15"));
}

}  // namespace
