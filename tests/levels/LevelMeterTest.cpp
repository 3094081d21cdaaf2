// Measuring a level: par and detour, lost shares, the traps along the shortest
// solution, read off the whole position space or proved position by position.
#include <gtest/gtest.h>

#include "levels/LevelMeter.h"
#include "levels/LevelReader.h"

namespace levels {
namespace {

Level levelOf(const std::string& body) {
    return LevelReader::parse("snakegrid-level 1\n" + body, "test.level");
}

// The corridor runs right to the exit; a head that steps down into the pocket at
// 2,0 is walled in by holes and its own body.
const char* const pocket =
    "size 6 2\nhole 1,0\nhole 3,0\nhole 4,0\nhole 5,0\nexit 5,1 right\nsnake 1 1,1 0,1 0,0\n";

TEST(LevelMeter, FindsTheTrapBesideTheWinningLine) {
    const LevelStats stats = LevelMeter().measure(levelOf(pocket));
    ASSERT_TRUE(stats.solved);
    ASSERT_TRUE(stats.complete);
    EXPECT_EQ(stats.par, 4);
    EXPECT_EQ(stats.detour, 0);
    EXPECT_EQ(stats.positions, 6u);
    EXPECT_DOUBLE_EQ(stats.lostShare, 1.0 / 6.0);
    EXPECT_EQ(stats.losingMovesOnSolution, 1);
    EXPECT_EQ(stats.losingFirstMoves, 0);
    // One step keeps the level winnable at every position of the solution.
    EXPECT_DOUBLE_EQ(stats.forcedShare, 1.0);
    EXPECT_EQ(stats.snakesOutAtOnce, 0);
    // Every walk takes the one first step, then half turn into the pocket.
    EXPECT_GT(stats.randomLostShare, 0.4);
    EXPECT_LT(stats.randomLostShare, 0.6);
    EXPECT_EQ(stats.undecided, 0);
}

TEST(LevelMeter, ProvesTheSameLossesWhenTheSpaceIsTooLargeToWalk) {
    const LevelStats whole = LevelMeter().measure(levelOf(pocket));
    const LevelStats proved = LevelMeter(2).measure(levelOf(pocket));
    EXPECT_FALSE(proved.complete);
    EXPECT_EQ(proved.lostShare, 0);
    EXPECT_EQ(proved.losingMovesOnSolution, whole.losingMovesOnSolution);
    EXPECT_EQ(proved.forcedShare, whole.forcedShare);
    EXPECT_EQ(proved.randomLostShare, whole.randomLostShare);
    EXPECT_EQ(proved.undecided, 0);
}

TEST(LevelMeter, DetourCountsTheStepsBeyondEachSnakeAlone) {
    // Snake 2 leaves at once; snake 1 has to wait for nothing: no detour.
    const Level free =
        levelOf("size 7 1\nexit 6,0 right\nsnake 1 2,0 1,0 0,0\nsnake 2 5,0 4,0 3,0\n");
    const LevelStats open = LevelMeter().measure(free);
    EXPECT_EQ(open.par, 5);
    EXPECT_EQ(open.detour, 0);
    EXPECT_EQ(open.snakesOutAtOnce, 1);
    // Nothing can be lost in a corridor that leads out.
    EXPECT_EQ(open.randomLostShare, 0);
    EXPECT_EQ(open.lostShare, 0);
    EXPECT_EQ(LevelMeter::soloPar(free, 0), 4);
    // Both heads point away from the exit below; snake 1 alone needs 5 steps,
    // snake 2 alone 4, and together they get in each other's way for 2 more.
    const Level crossing = levelOf(
        "size 4 4\nhole 0,2\nexit 1,0 down\n"
        "snake 1 1,3 1,2 1,1\nsnake 2 2,3 2,2 2,1\n");
    EXPECT_EQ(LevelMeter::soloPar(crossing, 0), 5);
    EXPECT_EQ(LevelMeter::soloPar(crossing, 1), 4);
    const LevelStats stats = LevelMeter().measure(crossing);
    EXPECT_EQ(stats.par, 11);
    EXPECT_EQ(stats.detour, 2);
    EXPECT_EQ(stats.snakesOutAtOnce, 0);
    EXPECT_EQ(stats.losingFirstMoves, 1);
}

TEST(LevelMeter, AnUnsolvableLevelIsOnlyMarkedSo) {
    const LevelStats stats =
        LevelMeter().measure(levelOf("size 2 3\nexit 0,2 up\nsnake 1 1,0 1,1 0,1 0,0\n"));
    EXPECT_FALSE(stats.solved);
    EXPECT_EQ(stats.positions, 0u);
}

}  // namespace
}  // namespace levels
