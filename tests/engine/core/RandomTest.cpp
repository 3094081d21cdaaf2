/*
 * Exercises the seeded generator through integer ranges, raw bits and floats in the unit interval.
 * The upper bound of a range is exclusive throughout, as the asserts and the count tables assume.
 * The seeds are written into the tests, so a failure repeats exactly, and the order of the draws
 * is part of what the pinned numbers depend on.
 */
#include "engine/core/Random.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Bounds {
    int lo;
    int hi;
};

TEST(Random, RangeStaysWithinItsBoundsAndReachesEveryValueOfASmallSpan) {
    const std::vector<Bounds> table = {
        {0, 1},
        {0, 2},
        {-5, 5},
        {1, 276},
        {INT_MIN, INT_MAX},
        {INT_MAX - 3, INT_MAX},
        {INT_MIN, INT_MIN + 3},
        {-1, 0},
    };
    Random random(7);
    for (const Bounds& bounds : table) {
        // Taken in 64 bits: INT_MAX - INT_MIN is 4294967295, which does not fit an int.
        const std::int64_t span = static_cast<std::int64_t>(bounds.hi) - bounds.lo;
        // Spans over 1000 leave this empty, so the full int range is checked for its bounds alone.
        // For {1, 276} it has 275 slots, with about 73 draws for each.
        std::vector<bool> seen(span <= 1000 ? span : 0, false);
        for (int draw = 0; draw < 20000; ++draw) {
            const int value = random.range(bounds.lo, bounds.hi);
            ASSERT_GE(value, bounds.lo) << bounds.lo << ".." << bounds.hi;
            ASSERT_LT(value, bounds.hi) << bounds.lo << ".." << bounds.hi;
            if (!seen.empty()) seen[value - bounds.lo] = true;
        }
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_TRUE(seen[i]) << bounds.lo + static_cast<int>(i) << " never drawn";
        }
    }
}

TEST(Random, EqualOrReversedBoundsGiveTheLowerBound) {
    const std::vector<Bounds> table = {{5, 5}, {0, 0}, {5, 3}, {-2, -9}, {INT_MAX, INT_MIN}};
    Random random(7);
    for (const Bounds& bounds : table) {
        EXPECT_EQ(random.range(bounds.lo, bounds.hi), bounds.lo) << bounds.lo << ".." << bounds.hi;
    }
}

// Pinned numbers: a change of generator, seeding or reduction shows here.
TEST(Random, ASeedAlwaysGivesTheSameNumbers) {
    Random random(20240611);
    std::vector<int> levels;
    for (int i = 0; i < 8; ++i) levels.push_back(random.range(1, 276));
    EXPECT_EQ(levels, (std::vector<int>{268, 154, 219, 15, 119, 190, 116, 23}));
    // Continues from the state the eight ranges left; adding or removing a draw above changes both
    // this value and the next.
    EXPECT_EQ(random.nextBits(), 0x9f02320fe60081c6ULL);
    EXPECT_EQ(random.value(), 0.931327224f);

    Random first(99);
    Random second(99);
    Random other(100);
    int differences = 0;
    for (int i = 0; i < 100; ++i) {
        const int drawn = first.range(0, 1000);
        EXPECT_EQ(drawn, second.range(0, 1000));
        if (drawn != other.range(0, 1000)) ++differences;
    }
    // Two unrelated draws out of 1000 values agree about once in 1000 pairs, so close to 100
    // differences are expected and 90 leaves room.
    EXPECT_GT(differences, 90);
}

TEST(Random, ValueLiesInTheHalfOpenUnitInterval) {
    Random random(3);
    double sum = 0.0;
    constexpr int draws = 100000;
    for (int i = 0; i < draws; ++i) {
        const float value = random.value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
        sum += value;
    }
    EXPECT_NEAR(sum / draws, 0.5, 0.01);
}

// Chi-square against a generous bound (about the 0.0001 tail); the seed is
// fixed, so the outcome is too.
TEST(Random, RangeIsRoughlyUniform) {
    for (const int span : {2, 3, 10, 275}) {
        Random random(static_cast<std::uint64_t>(span));
        std::vector<int> counts(span, 0);
        const int draws = span * 2000;
        for (int i = 0; i < draws; ++i) ++counts[random.range(0, span)];
        const double expected = draws / static_cast<double>(span);
        double chiSquare = 0.0;
        for (const int count : counts)
            chiSquare += (count - expected) * (count - expected) / expected;
        const double degrees = span - 1;
        // The bound widens with the span: for 2 it is 1 + 6 * sqrt(2) + 10, about 19.5; for 275 it
        // is about 424.5.
        EXPECT_LT(chiSquare, degrees + 6.0 * std::sqrt(2.0 * degrees) + 10.0) << "span " << span;
    }
}

}  // namespace
}  // namespace engine
