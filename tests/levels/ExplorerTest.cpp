// Walking a level's whole position space: dead ends are the positions from which
// the level can no longer be won.
#include <gtest/gtest.h>

#include "levels/Explorer.h"
#include "levels/LevelReader.h"

namespace levels {
namespace {

Level levelOf(const std::string& body) {
    return LevelReader::parse("snakegrid-level 1\n" + body, "test.level");
}

TEST(Explorer, EveryPositionOfALostLevelIsADeadEnd) {
    // Start, snake 1 parked, then snake 2 one step on: nothing wins from any.
    const SpaceSummary summary = Explorer(1000).explore(levelOf(
        "size 10 1\nexit 9,0 right\nexit-left 6,0\nsnake 1 5,0 4,0 3,0\nsnake 2 2,0 1,0 0,0\n"));
    ASSERT_TRUE(summary.complete);
    EXPECT_EQ(summary.positions, 3u);
    EXPECT_EQ(summary.deadEnds, 3u);
    EXPECT_DOUBLE_EQ(summary.branching, 2.0 / 3.0);
}

TEST(Explorer, ACorridorHasNoDeadEnds) {
    const SpaceSummary summary = Explorer(1000).explore(
        levelOf("size 7 1\nexit 6,0 right\nsnake 1 2,0 1,0 0,0\nsnake 2 5,0 4,0 3,0\n"));
    ASSERT_TRUE(summary.complete);
    EXPECT_EQ(summary.positions, 6u);
    EXPECT_EQ(summary.deadEnds, 0u);
}

TEST(Explorer, FindsTheDeadEndBesideAWinningLine) {
    // The corridor runs right to the exit; the head that steps down into the
    // pocket at 2,0 is walled in by holes and its own body.
    const SpaceSummary summary =
        Explorer(1000).explore(levelOf("size 6 2\nhole 1,0\nhole 3,0\nhole 4,0\nhole 5,0\n"
                                       "exit 5,1 right\nsnake 1 1,1 0,1 0,0\n"));
    ASSERT_TRUE(summary.complete);
    EXPECT_EQ(summary.positions, 6u);
    EXPECT_EQ(summary.deadEnds, 1u);
    EXPECT_DOUBLE_EQ(summary.branching, 1.0);
}

TEST(Explorer, StopsAtItsLimitWithoutCountingDeadEnds) {
    const SpaceSummary summary = Explorer(20).explore(
        levelOf("size 8 8\nexit 7,7 up\nsnake 1 0,0 1,0 2,0\nsnake 2 0,3 1,3 2,3\n"));
    EXPECT_FALSE(summary.complete);
    EXPECT_EQ(summary.deadEnds, 0u);
}

}  // namespace
}  // namespace levels
