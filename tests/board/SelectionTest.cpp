// Pressing a snake selects its variant; the flags are process-wide.
#include <gtest/gtest.h>

#include "board/SnakeClass.h"
#include "board/SnakeSelectionCheck.h"
#include "flow/UImanager.h"
#include "support/GameFixture.h"

namespace {

const char* twoSnakes = R"(snakegrid-level 1
size 5 6
exit 4,5 up
snake 1 1,1 0,1 0,0
snake 3 4,3 4,2 4,1
)";

TEST(Selection, PressSelectsTheVariantAndReleaseKeepsIt) {
    GameFixture game(twoSnakes);
    game.press({4, 3});
    EXPECT_TRUE(SnakeSelectionCheck::snake3Selected);
    EXPECT_TRUE(game.component<SnakeClass>("Snake3")->rayEnabled());
    game.release();
    EXPECT_FALSE(game.component<SnakeClass>("Snake3")->rayEnabled());
    EXPECT_TRUE(SnakeSelectionCheck::snake3Selected);

    game.press({1, 1});
    EXPECT_TRUE(SnakeSelectionCheck::snake1Selected);
    EXPECT_FALSE(SnakeSelectionCheck::snake3Selected);
}

TEST(Selection, FlagsSurviveALevelRestart) {
    GameFixture game(twoSnakes);
    game.drag({4, 3}, {4, 4});
    ASSERT_TRUE(game.click("RestartButton"));
    game.frames(2);
    EXPECT_EQ(game.position("Snake3"), glm::vec3(4, 3, 0));  // a fresh level
    EXPECT_TRUE(SnakeSelectionCheck::snake3Selected);
}

// A press on a body cell reaches a trail marker, not the snake object: it
// holds nothing and leaves the selection as it was.
TEST(Selection, APressOnABodyCellSelectsNothing) {
    GameFixture game(twoSnakes);
    game.press({1, 1});
    game.release();
    for (const glm::ivec2 body : {glm::ivec2(4, 2), glm::ivec2(4, 1)}) {
        game.press(body);
        EXPECT_FALSE(game.component<SnakeClass>("Snake3")->rayEnabled());
        EXPECT_TRUE(SnakeSelectionCheck::snake1Selected);
        EXPECT_FALSE(SnakeSelectionCheck::snake3Selected);
        game.release();
    }
}

// Snake 3 lies clear of the pause overlay's buttons, which take presses.
TEST(Selection, PressDuringPauseHoldsButSelectsNothing) {
    GameFixture game(twoSnakes);
    game.press({1, 1});
    game.release();
    ASSERT_TRUE(game.click("PauseButton"));
    ASSERT_TRUE(UImanager::instance->isPaused);

    game.press({4, 3});
    EXPECT_TRUE(game.component<SnakeClass>("Snake3")->rayEnabled());
    EXPECT_TRUE(SnakeSelectionCheck::snake1Selected);
    EXPECT_FALSE(SnakeSelectionCheck::snake3Selected);
    game.moveTo({4, 4});
    EXPECT_EQ(game.position("Snake3"), glm::vec3(4, 3, 0));
    game.release();
    EXPECT_FALSE(game.component<SnakeClass>("Snake3")->rayEnabled());
}

TEST(Selection, DragAfterThePauseEndsStepsTheHeldSnake) {
    GameFixture game(twoSnakes);
    game.press({1, 1});
    game.release();
    ASSERT_TRUE(game.click("PauseButton"));
    game.press({4, 3});
    UImanager::instance->OnPause();  // resume while the press lasts
    game.moveTo({4, 4});
    EXPECT_EQ(game.position("Snake3"), glm::vec3(4, 4, 0));
    EXPECT_TRUE(SnakeSelectionCheck::snake1Selected);
}

}  // namespace
