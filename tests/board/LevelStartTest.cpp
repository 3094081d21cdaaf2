// The first frames of a level: cell occupancy is right before the first late
// tick, and a selection carried over from the last level waits for the pointer.
#include <gtest/gtest.h>

#include "board/CanMove.h"
#include "board/SnakeSelectionCheck.h"
#include "engine/core/BuildList.h"
#include "support/GameFixture.h"

namespace {

// Both boards are 5x5, so a screen point names the same cell in either.
const char* firstLevel = R"(snakegrid-level 1
size 5 5
exit 4,4 right
snake 1 3,0 4,0 4,1
)";

// Snake 1's head at 1,1 has snake 2's body to its right (2,1) and a free
// cell above (1,2).
const char* secondLevel = R"(snakegrid-level 1
size 5 5
exit 4,4 right
snake 1 1,1 1,0 0,0
snake 2 3,1 2,1 2,2
)";

// Snake 1 is selected on the first level; the tests go on to the second.
class LevelStart : public ::testing::Test {
protected:
    void SetUp() override {
        game.press({3, 0});
        game.release();
        ASSERT_TRUE(SnakeSelectionCheck::snake1Selected);
    }
    CanMove& cell(const std::string& name) { return *game.component<CanMove>("Grid " + name); }

    GameFixture game{{{1, firstLevel}, {2, secondLevel}}, 1};
};

// The pointer comes onto the body of snake 2 in the very frame the level
// starts: every late tick of that frame must already see the cell occupied.
TEST_F(LevelStart, NoStepOntoAnotherSnakeInTheFirstFrame) {
    game.runtime().loadScene(2);
    game.movePixel(game.cellPoint(2, 1));
    EXPECT_TRUE(cell("2,1").isOccupied);
    game.frames(3);
    EXPECT_EQ(game.position("Snake1"), glm::vec3(1, 1, 0));
    EXPECT_EQ(game.soundCount("moveSound"), 0);
}

// As after Next: the pointer rests where it was on the last level, over a
// free cell next to the carried-over snake's head.
TEST_F(LevelStart, ARestingPointerDoesNotSteerTheCarriedOverSelection) {
    game.movePixel(game.cellPoint(1, 2));
    game.runtime().loadScene(2);
    game.frames(10);
    EXPECT_EQ(game.position("Snake1"), glm::vec3(1, 1, 0));
    EXPECT_TRUE(SnakeSelectionCheck::snake1Selected);

    // Once the pointer moves in this level the selection steers again.
    game.movePixel(game.cellPoint(3, 3));
    game.movePixel(game.cellPoint(1, 2));
    EXPECT_EQ(game.position("Snake1"), glm::vec3(1, 2, 0));
}

TEST_F(LevelStart, APressInTheLevelAlsoWakesTheLateTickRoad) {
    game.movePixel(game.cellPoint(1, 2));
    game.runtime().loadScene(2);
    game.frames(2);
    // A press and release on the spot, over a cell no snake can reach.
    game.runtime().input().setPointerHeld(true);
    game.frames(1);
    game.release();
    EXPECT_EQ(game.position("Snake1"), glm::vec3(1, 2, 0));
}

// Every snake's set-up lowers the occupancy of every cell; the physics step
// that follows raises it again where a marker lies.
TEST_F(LevelStart, SetUpLowersOccupancyAndThePhysicsStepRaisesItWhereAMarkerLies) {
    engine::BuildList& list = game.runtime().buildList();
    const engine::BuildList::Builder build = list.byIndex(2)->build;
    list.add(2, "Level 2", [build](engine::Scene& scene) {
        build(scene);
        scene.find("Grid 3,3")->getComponent<CanMove>()->isOccupied = true;
    });
    game.runtime().loadScene(2);
    game.frames(1);
    EXPECT_FALSE(cell("3,3").isOccupied);
    for (const char* occupied : {"1,1", "1,0", "0,0", "3,1", "2,1", "2,2"}) {
        EXPECT_TRUE(cell(occupied).isOccupied) << occupied;
    }
    EXPECT_FALSE(cell("1,2").isOccupied);
}

}  // namespace
