// The escape counter: one count and log line per entry into an exit volume,
// the victory flag when the count reaches the number of snakes.
#include <gtest/gtest.h>

#include "board/GameManager.h"
#include "support/GameFixture.h"

namespace {

// Three snakes in a row on the exit's row, each a step from leaving.
const char* threeSnakes = R"(snakegrid-level 1
size 5 5
exit 4,2 right
snake 1 3,2 2,2 1,2
snake 2 3,3 2,3 1,3
snake 3 3,1 2,1 1,1
)";

TEST(EscapeCounter, CountsTheSnakesOfTheLevel) {
    GameFixture game(threeSnakes);
    EXPECT_EQ(GameManager::instance->pointsToWin, 3);
    EXPECT_EQ(GameManager::instance->currentPoints, 0);
}

TEST(EscapeCounter, EachEscapeLogsTheCountAndTheLastRaisesTheVictory) {
    GameFixture game(threeSnakes);
    game.drag({3, 2}, {4, 2});
    game.frames(2);
    EXPECT_GE(game.frameOfLog("1 SnakeEscaped From the Box"), 0);
    EXPECT_LT(game.frameOfLog("onlyonce"), 0);

    game.runSeconds(1.0);  // snake 1 runs out of the way
    game.drag({3, 3}, {{4, 3}, {4, 2}});
    game.runSeconds(1.0);
    game.drag({3, 1}, {{4, 1}, {4, 2}});
    game.frames(1);
    const long third = game.frameOfLog("3 SnakeEscaped From the Box");
    ASSERT_GE(third, 0);
    game.frames(1);
    EXPECT_EQ(game.frameOfLog("onlyonce"), third);
    EXPECT_FALSE(GameManager::instance->isVictory);  // handed over and lowered
}

TEST(EscapeCounter, ACountPastTheNumberOfSnakesRaisesNoSecondVictory) {
    GameFixture game(R"(snakegrid-level 1
size 4 3
exit 3,1 right
snake 1 2,1 1,1 0,1
)");
    game.drag({2, 1}, {3, 1});
    game.frames(2);
    ASSERT_EQ(game.traceCount("onlyonce"), 1);
    GameManager::instance->AddScorePoints();
    GameManager::instance->CheckForVictory();
    EXPECT_FALSE(GameManager::instance->isVictory);
    EXPECT_GE(game.frameOfLog("2 SnakeEscaped From the Box"), 0);
    game.frames(2);
    EXPECT_EQ(game.traceCount("onlyonce"), 1);
}

TEST(EscapeCounter, ALevelWithoutSnakesIsNeverWon) {
    GameFixture game(R"(snakegrid-level 1
size 4 4
exit 3,1 right
piece keys 1,1
)");
    ASSERT_NE(GameManager::instance, nullptr);
    GameManager::instance->IntitializeScore();
    EXPECT_EQ(GameManager::instance->pointsToWin, 0);
    game.frames(10);
    EXPECT_FALSE(GameManager::instance->isVictory);
    EXPECT_EQ(game.traceCount("onlyonce"), 0);
}

}  // namespace
