// How the pack orders the levels of a run on one board: the least difficult
// level first, as long as its par is at least three quarters of the par of the
// level placed just before it (for the run's first level, the level before the
// run, when that one has as many snakes).
#include <gtest/gtest.h>

#include <vector>

#include "levels/PackBuilder.h"

namespace levels {

class PackOrderTest : public ::testing::Test {
protected:
    struct Made {
        int number;
        int snakes;
        int par;
        // Stands in for the measured difficulty.
        int difficulty;
    };

    // Orders levels first..last of `levels` (numbered from 1) and gives the
    // numbers they were made for, in their new order.
    static std::vector<int> order(const std::vector<Made>& levels, int first, int last) {
        std::vector<PackBuilder::Made> made;
        for (const Made& level : levels) {
            PackBuilder::Made entry;
            entry.number = level.number;
            entry.level.level.snakes.resize(static_cast<std::size_t>(level.snakes));
            entry.level.solution.par = level.par;
            entry.stats.par = level.difficulty;
            made.push_back(std::move(entry));
        }
        RepeatFinder repeats;
        PackBuilder::orderRun(made, first, last, repeats);
        std::vector<int> numbers;
        for (int number = first; number <= last; ++number)
            numbers.push_back(made[number - 1].number);
        return numbers;
    }
};

namespace {

// Levels 3-5 form the run, listed out of difficulty order: 103 (par 6, the
// hardest), 101 (par 5, the easiest), 102 (par 8). Level 2 before it has par
// 10, so 101 (5 < 7.5) waits for 102 (8); after 102, 101 (5 < 6) waits for 103
// (6), and then it fits. Measured against any other level's par (level 1's 1,
// or a par of the run itself) or against none, 101 would come first; measured
// after 102 against anything but 102, it would come second. Every order here
// takes no new seeds.
TEST_F(PackOrderTest, TheFirstOfARunIsMeasuredAgainstTheLevelJustBeforeIt) {
    const std::vector<Made> levels{
        {91, 1, 1, 1}, {92, 1, 10, 5}, {103, 1, 6, 3}, {101, 1, 5, 1}, {102, 1, 8, 2}};
    EXPECT_EQ(order(levels, 3, 5), (std::vector<int>{102, 103, 101}));
}

// The level two before has the run's snake count, the one just before has not:
// that one's par does not count and the run keeps its difficulty order; and
// the other way round, its par counts.
TEST_F(PackOrderTest, OnlyTheLevelJustBeforeWithAsManySnakesSetsTheFirstPar) {
    const std::vector<Made> otherBefore{
        {91, 1, 10, 1}, {92, 2, 10, 5}, {103, 1, 6, 3}, {101, 1, 5, 1}, {102, 1, 8, 2}};
    EXPECT_EQ(order(otherBefore, 3, 5), (std::vector<int>{101, 102, 103}));
    const std::vector<Made> sameBefore{
        {91, 2, 1, 1}, {92, 1, 10, 5}, {103, 1, 6, 3}, {101, 1, 5, 1}, {102, 1, 8, 2}};
    EXPECT_EQ(order(sameBefore, 3, 5), (std::vector<int>{102, 103, 101}));
}

}  // namespace
}  // namespace levels
