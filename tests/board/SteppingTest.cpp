// Sensing the free neighbours and stepping by the drag and late-tick roads.
#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "board/CanMove.h"
#include "board/SnakeClass.h"
#include "engine/ui/Animator.h"
#include "engine/ui/DebugDraw.h"
#include "support/GameFixture.h"

namespace {

const char* oneSnake = R"(snakegrid-level 1
size 6 6
exit 5,5 right
snake 1 1,2 1,1 1,0
)";

bool hitRaised(GameFixture& game, const std::string& root) {
    return game.component<engine::Animator>(root)->getBool("Hit");
}

TEST(Stepping, DragStepsCellByCellWithTheTrailFollowing) {
    GameFixture game(oneSnake);
    game.drag({1, 2}, {{2, 2}, {3, 2}, {3, 3}});
    EXPECT_EQ(game.position("Snake1"), glm::vec3(3, 3, 0));
    EXPECT_EQ(game.position("SnakeHead"), glm::vec3(3, 2, 0));
    EXPECT_EQ(game.position("SnakeBody0"), glm::vec3(2, 2, 0));
    EXPECT_EQ(game.soundCount("moveSound"), 3);
}

// Two cells away: a free cell (3,2) and the snake's own tail (1,0), which is
// occupied but out of every probe's reach. Neither steps nor flashes.
TEST(Stepping, ACellTwoAwayGivesNoStepAndNoFeedbackFreeOrOccupied) {
    for (const glm::ivec2 cell : {glm::ivec2(3, 2), glm::ivec2(1, 0)}) {
        SCOPED_TRACE(cell.x * 10 + cell.y);
        GameFixture game(oneSnake);
        game.press({1, 2});
        game.moveTo(cell);
        game.frames(2);
        EXPECT_EQ(game.position("Snake1"), glm::vec3(1, 2, 0));
        EXPECT_FALSE(hitRaised(game, "Snake1Root"));
        EXPECT_EQ(game.soundCount("moveSound"), 0);
    }
}

// The probes, right, left, up, down: red to where they hit a cell, blue to
// their full length where there is none (a hole or past the board's edge).
TEST(Stepping, ProbesDrawRedToTheCellTheyReachAndBlueFullLengthWhereNone) {
    const glm::vec4 red{1, 0, 0, 1};
    const glm::vec4 blue{0, 0, 1, 1};
    struct Case {
        const char* level;
        glm::vec3 head;
        bool hits[4];
    };
    const Case cases[] = {
        {"snakegrid-level 1\nsize 2 3\nexit 1,0 right\nhole 1,2\nsnake 1 0,2 0,1 0,0\n",
         {0, 2, 0},
         {false, false, false, true}},
        {"snakegrid-level 1\nsize 2 3\nexit 1,2 right\nhole 1,0\nsnake 1 0,0 0,1 0,2\n",
         {0, 0, 0},
         {false, false, true, false}}};
    const glm::vec3 axes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        GameFixture game(c.level);
        game.frames(1);
        const std::vector<engine::DebugLine>& lines = game.runtime().debug().lines();
        ASSERT_EQ(lines.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(lines[i].from, c.head);
            EXPECT_EQ(lines[i].color, c.hits[i] ? red : blue);
            const glm::vec3 reach = lines[i].to - lines[i].from;
            if (c.hits[i]) {
                EXPECT_GT(glm::dot(reach, axes[i]), 0.0f);
                EXPECT_LT(glm::dot(reach, axes[i]), 1.0f);
            } else {
                EXPECT_EQ(reach, axes[i]) << "full length, 1 cell";
            }
        }
    }
}

TEST(Stepping, TheSelectedSnakeFollowsThePointerWithoutAPress) {
    GameFixture game(oneSnake);
    game.press({1, 2});
    game.release();
    game.movePixel(game.cellPoint(2, 2));
    EXPECT_EQ(game.position("Snake1"), glm::vec3(2, 2, 0));
    game.movePixel(game.cellPoint(2, 3));
    EXPECT_EQ(game.position("Snake1"), glm::vec3(2, 3, 0));
}

TEST(Stepping, AnOccupiedCellShowsTheHitOnTheDragRoadOnly) {
    GameFixture game(oneSnake);
    // The head's own trail lies below it: pressing and dragging onto it is
    // blocked and flashes the snake.
    game.press({1, 2});
    game.moveTo({1, 1});
    EXPECT_EQ(game.position("Snake1"), glm::vec3(1, 2, 0));
    EXPECT_TRUE(hitRaised(game, "Snake1Root"));
    game.runSeconds(0.25);
    EXPECT_FALSE(hitRaised(game, "Snake1Root"));
    game.release();

    // The late-tick road over the same cell does nothing at all.
    game.movePixel(game.cellPoint(1, 1));
    game.frames(3);
    EXPECT_EQ(game.position("Snake1"), glm::vec3(1, 2, 0));
    EXPECT_FALSE(hitRaised(game, "Snake1Root"));
}

TEST(Stepping, TheBorderFlashesTheSnakeOnEveryDragFrame) {
    GameFixture game(oneSnake);
    game.press({1, 2});
    game.movePixel(game.cellPoint(-1, 2));
    EXPECT_TRUE(hitRaised(game, "Snake1Root"));
    game.frames(6);  // still over the border: raised again each frame
    EXPECT_TRUE(hitRaised(game, "Snake1Root"));
    game.release();
    game.runSeconds(0.25);
    EXPECT_FALSE(hitRaised(game, "Snake1Root"));
}

TEST(Stepping, OnlyTheFirstSixteenBodyMarkersTakePartInAStep) {
    // A 20-cell snake coiled along the rows; its head steps up.
    GameFixture game(R"(snakegrid-level 1
size 6 8
exit 5,7 up
snake 1 0,4 0,3 1,3 2,3 3,3 4,3 5,3 5,2 4,2 3,2 2,2 1,2 0,2 0,1 1,1 2,1 3,1 4,1 5,1 5,0
)");
    const glm::vec3 marker14 = game.position("SnakeBody14");
    const glm::vec3 marker16 = game.position("SnakeBody16");
    const glm::vec3 marker17 = game.position("SnakeBody17");
    game.drag({0, 4}, {0, 5});
    EXPECT_EQ(game.position("Snake1"), glm::vec3(0, 5, 0));
    EXPECT_EQ(game.position("SnakeBody15"), marker14);
    EXPECT_EQ(game.position("SnakeBody16"), marker16);
    EXPECT_EQ(game.position("SnakeBody17"), marker17);
}

TEST(Stepping, PassabilityFollowsTheHead) {
    GameFixture game(oneSnake);
    game.frames(1);
    auto passable = [&](int x, int y) {
        return game.component<CanMove>("Grid " + std::to_string(x) + "," + std::to_string(y))
            ->player1CanMoveToThisTile;
    };
    EXPECT_TRUE(passable(0, 2));
    EXPECT_TRUE(passable(2, 2));
    EXPECT_TRUE(passable(1, 3));
    EXPECT_TRUE(passable(1, 1));  // reached, though occupied
    EXPECT_FALSE(passable(3, 2));
    EXPECT_TRUE(game.component<CanMove>("Grid 1,1")->isOccupied);
    EXPECT_FALSE(game.component<CanMove>("Grid 2,2")->isOccupied);
}

// After each step the flags name exactly the cells next to the new head:
// the cells next to the old head read lowered again, on every cell of the
// board.
TEST(Stepping, PassabilityMovesWithTheHeadAcrossTheBoard) {
    GameFixture game(oneSnake);
    game.press({1, 2});
    const glm::ivec2 path[] = {{2, 2}, {3, 2}, {3, 3}, {3, 4}, {2, 4}};
    for (const glm::ivec2 head : path) {
        game.moveTo(head);
        game.frames(1);
        ASSERT_EQ(game.position("Snake1"), glm::vec3(head.x, head.y, 0));
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 6; ++x) {
                const bool next = std::abs(x - head.x) + std::abs(y - head.y) == 1;
                EXPECT_EQ(
                    game.component<CanMove>("Grid " + std::to_string(x) + "," + std::to_string(y))
                        ->player1CanMoveToThisTile,
                    next)
                    << x << "," << y << " with the head on " << head.x << "," << head.y;
            }
        }
    }
}

}  // namespace
