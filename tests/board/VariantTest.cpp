// Each snake variant selects and obeys only its own flags.
#include <gtest/gtest.h>

#include "board/CanMove.h"
#include "board/SnakeSelectionCheck.h"
#include "support/GameFixture.h"

namespace {

// Snakes of variants 1 and 4 share the free cell 2,2 as a neighbour.
const char* sharedCell = R"(snakegrid-level 1
size 5 5
exit 4,4 up
snake 1 1,2 0,2 0,1
snake 4 3,2 4,2 4,1
)";

TEST(Variants, ACellNextToTwoSnakesIsPassableForEachThroughItsOwnFlag) {
    GameFixture game(sharedCell);
    game.frames(1);
    CanMove* shared = game.component<CanMove>("Grid 2,2");
    EXPECT_TRUE(shared->player1CanMoveToThisTile);
    EXPECT_TRUE(shared->player4CanMoveToThisTile);
    EXPECT_FALSE(shared->player2CanMoveToThisTile);
    EXPECT_FALSE(game.component<CanMove>("Grid 1,3")->player4CanMoveToThisTile);
    EXPECT_TRUE(game.component<CanMove>("Grid 1,3")->player1CanMoveToThisTile);
}

TEST(Variants, PressingOneVariantLowersEveryOtherSelection) {
    GameFixture game(sharedCell);
    game.press({1, 2});
    game.release();
    game.press({3, 2});
    EXPECT_TRUE(SnakeSelectionCheck::snake4Selected);
    for (int variant : {1, 2, 3, 5}) EXPECT_FALSE(SnakeSelectionCheck::isSelected(variant));
}

TEST(Variants, OnlyTheSelectedVariantFollowsThePointerOnTheLateTickRoad) {
    GameFixture game(sharedCell);
    game.press({3, 2});
    game.release();
    game.movePixel(game.cellPoint(2, 2));
    EXPECT_EQ(game.position("Snake4"), glm::vec3(2, 2, 0));
    EXPECT_EQ(game.position("Snake1"), glm::vec3(1, 2, 0));
    // Once snake 4 stands there, the cell is occupied for snake 1 as well.
    game.frames(1);
    EXPECT_TRUE(game.component<CanMove>("Grid 2,2")->isOccupied);
}

// The file lists snake 3 first; the level is still built in variant order,
// and the first tutorial hand points at the first variant's head.
TEST(Variants, SnakesAreBuiltInVariantOrder) {
    GameFixture game(R"(snakegrid-level 1
size 5 5
exit 4,4 up
snake 3 3,2 4,2 4,1
snake 1 1,2 0,2 0,1
hands 2
)");
    const std::vector<engine::SceneObject*> roots = game.object("AllSnakes")->children();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->name(), "Snake1Root");
    EXPECT_EQ(roots[1]->name(), "Snake3Root");
    EXPECT_EQ(game.position("HandHelper"), glm::vec3(1, 2, -1));
    EXPECT_EQ(game.position("HandHelper2"), glm::vec3(3, 2, -1));
}

TEST(Variants, EveryVariantStepsByDrag) {
    const char* fiveSnakes = R"(snakegrid-level 1
size 5 7
exit 4,6 up
snake 1 0,0 1,0 2,0
snake 2 0,2 1,2 2,2
snake 3 0,4 1,4 2,4
snake 4 4,1 4,2 4,3
snake 5 3,6 2,6 1,6
)";
    GameFixture game(fiveSnakes);
    game.drag({0, 0}, {0, 1});
    game.drag({0, 2}, {0, 3});
    game.drag({0, 4}, {0, 5});
    game.drag({4, 1}, {4, 0});
    game.drag({3, 6}, {3, 5});
    EXPECT_EQ(game.position("Snake1"), glm::vec3(0, 1, 0));
    EXPECT_EQ(game.position("Snake2"), glm::vec3(0, 3, 0));
    EXPECT_EQ(game.position("Snake3"), glm::vec3(0, 5, 0));
    EXPECT_EQ(game.position("Snake4"), glm::vec3(4, 0, 0));
    EXPECT_EQ(game.position("Snake5"), glm::vec3(3, 5, 0));
    EXPECT_TRUE(SnakeSelectionCheck::snake5Selected);
}

}  // namespace
